#pragma once

#include "engine/scene/Component.h"
#include "game/common/MinMaxFloat.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class IRunnerEnemy;
class P_Pattern;
class P_ScenePattern;
struct P_Enemy;

// Builds running formations from patterns and pooled enemies. They hang under its object.
class P_PatternSpawner : public Component {
public:
    static inline Ref<P_PatternSpawner> Instance;

    Vec3 SpawnPosition = kZero;
    // The top of the play area that the patterns were laid out for. When set, formations and missiles follow the
    // real top, whatever the screen's shape.
    std::optional<float> authoredTop;

    bool UseEnemyBuckets = false;
    bool UseNewBucketsOnSubPatterns = false;
    // Draws a tag for each enemy instead of one for all like slots.
    bool UseCompleteRandomFromBuckets = false;
    PoolTag<EnemyPooler> MissileWaveTemplateKey;
    PoolTag<EnemyPooler> DestructMissileWaveTemplateKey;
    PoolTag<EnemyPooler> FallbackEnemyTemplateKey = "SwarmEnemy";

    bool overrideIntroCompletionDelay = false;
    float forcedIntroCompletionDelay = 0.5f;
    // Tilts enemies into their intro, by degrees for each unit still to go sideways.
    bool useRotationEffects = false;
    float rotationMultiplier = 1;
    MinMaxFloat rotationAmount;
    // Scatters them a little along a Bezier intro.
    bool useMovementEffects = false;
    MinMaxFloat movementAmount;

    // Spawns `patternToSpawn` two seconds into the level, to try it out.
    bool DebugSpawnPattern = false;
    Ref<P_Pattern> patternToSpawn;

    // The top-level formation; none when the pool has no holder.
    Ref<P_ScenePattern> SpawnPattern(Ref<P_Pattern> pattern);
    void SpawnPattern() { SpawnPattern(patternToSpawn); }

    // How much higher than authored the top of the play area is.
    float TopShift() const;
    // How far formations and bosses are moved from where they were authored: up with a taller screen's top, and
    // only part of the way down with a shorter one's.
    float FieldShift() const;

    static void Describe(Type<P_PatternSpawner>& type);

private:
    void OnStart() override;
    void CheckHolderTag(Problems& problems) const;

    Ref<P_ScenePattern> CreatePattern(P_Pattern& pattern, Ref<P_ScenePattern> parent, int ID);
    void CreateSubPatterns(P_ScenePattern& parent, int levels);
    void FillSlot(P_ScenePattern& formation, int ID);
    Ref<Object> GetEnemy(const P_Enemy& baseEnemy) const;
};

}  // namespace vmag
