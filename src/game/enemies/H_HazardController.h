#pragma once

#include <optional>

#include "game/enemies/H_Hazard.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class H_HazardInScene;
class W_Wave;

// Lets a wave's hazards loose, each at its own time and behind its warning.
class H_HazardController : public Component {
public:
    // Where hazards start; the markers stand `WarningOffset` to one side of it, or to both.
    Vec3 spawn = kZero;
    Vec2 WarningOffset{0, 0};
    PoolTag<EffectPooler> warningTag = "HazardWarning";

    void SetUpWaveHazards(const std::vector<W_WaveHazard>& hazards);
    // The same for content, which cannot pass a list.
    void SetUpHazardsOf(Ref<W_Wave> wave);

    Vec3 TopPos() const { return spawn; }
    Vec3 LeftPos() const { return spawn; }
    Vec3 BotPos() const { return spawn; }
    Vec3 RightPos() const { return spawn; }
    Vec3 BotPos(float xPos) { return spawn = {xPos, spawn.y, spawn.z}; }
    Vec3 RightPos(float yPos) { return spawn = {spawn.x, yPos, spawn.z}; }

    static void Describe(Type<H_HazardController>& type);

private:
    struct Pending {
        Ref<H_Hazard> hazard;
        float startTime;
    };

    void OnFrame() override;
    void SpawnHazard(H_Hazard& hazard);
    void SelectPositions(const H_Hazard& hazard);
    void SelectDifficulty(const H_Hazard& hazard);
    Ref<H_HazardInScene> Launch(H_Hazard& hazard, Vec3 warningAt, bool second);

    std::vector<Pending> waveHazards;
    float spawnTimer = 0;

    // Of the hazard being spawned.
    Vec3 spawnPos = kZero;
    Vec3 warningPos = kZero;
    std::optional<Vec3> warningPos2;
    float selectedWarningTime = 0;
    float selectedSpeed = 0;
    float selectedAcceleration = 0;
};

}  // namespace vmag
