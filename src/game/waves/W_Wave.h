#pragma once

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Type.h"
#include "game/enemies/H_Hazard.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class P_Pattern;

// A schedule of power-up drops. It is data only: the shipped drops come from PickupController.
struct PowerupDrop {
    Vec2 MinMaxSpawnChances{0, 0};
    Curve SpawnChanceCurve;
    Vec2 MinMaxSpawnCheckTimes{0, 0};
    Curve SpawnCheckCurve;
    int MaxPowerups = 0;
    int CurrentPowerups = 0;
    float CurrentPowerupChance = 0;
    float CurrentPowerupCheckTime = 0;
};

// One entry of a level: a formation, a boss, or both.
class W_Wave : public Asset {
public:
    // Only `Super` spawns anything.
    enum class WaveTypes { Falling, Patterns, Chase, Super };

    WaveTypes WaveType = WaveTypes::Falling;
    // The player may not get to kill it all, so planned drops avoid it half of the time.
    bool UnknownCompletion = false;
    float GameSpeed = 1;
    // Selecting the wave only logs that hazards are off. A hazard controller can be given the list.
    bool UseHazards = false;
    std::vector<W_WaveHazard> Hazards;

    bool IsBossWave = false;
    PoolTag<EnemyPooler> BossTag;
    // The wave ends once the boss is down to this share of its health.
    float NeededBossHealthPercentage = 0;

    Vec2 MinMaxIntervals{0, 0};
    bool RandomOrder = false;
    Ref<P_Pattern> SuperEnemy;
    // Counted by the estimates, never spawned.
    std::vector<Ref<P_Pattern>> PatternEnemies;

    // Written by CalculateEnemyAmount.
    int OverallEnemyAmount = 0;
    int OverallEliteAmount = 0;

    // How much of the formation may fire at once: a share of its tokens (25 when 0), or a count.
    int availableTokensAsPercentageOfTotal = 0;
    int availableTokensCountOverride = 0;

    int MinResources = 0;
    int MaxResources = 0;

    void CalculateEnemyAmount();
    float ApproximateWaveDuration() const;
    int CalculateMinResources() const;
    int CalculateMaxResources() const;
    float CalculateVomitFill() const;

    static void Describe(Type<W_Wave>& type);

private:
    int SumResources(int P_Pattern::*amount) const;
    void CheckCanEnd(Problems& problems) const;
};

// Says why a level of these waves could not end, if so.
void CheckLevelCanEnd(const std::vector<Ref<W_Wave>>& waves, Problems& problems);

}  // namespace vmag
