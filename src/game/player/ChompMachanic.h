#pragma once

#include "game/player/ChompBase.h"

namespace vmag {

class Animator;
class AudioClip;
class AudioSource;

// An earlier chomp with a charge and a reach list of its own, whose bites take a share of the victim's health.
// It does nothing by itself: its user fills the lists and calls the steps.
class ChompMachanic : public ChompBase {
public:
    float chompDamageRatio = 0.6f;
    Ref<AudioSource> audioSource;
    Ref<AudioClip> chompSoundEffect;
    Ref<Animator> animator;
    std::vector<Ref<IRunnerEnemy>> enemiesWithInChompRange;
    bool isInvincible = false;

    bool HasEnemiesInChompRange() const { return !enemiesWithInChompRange.empty() || IsAnyBossActive(); }
    void UpdateChomp() {}
    void StartChomp() {}
    // One frame of a sequence, while `isAutoChomping`.
    void UpdateAutoChomp();
    void ChompClosestEnemy(bool initialChomp);
    bool BossChomp(bool initialChomp);
    void UpdateBossChompDamageMult(const std::string& text) { Convert(text, bossChompDamageMultiplier); }

    static void Describe(Type<ChompMachanic>& type);

private:
    void OnStart() override { FindHeadParts(); }
    void CompleteStrike(Vec3 position);
};

}  // namespace vmag
