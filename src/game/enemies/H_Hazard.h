#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// A danger that crosses the screen after a warning. Its vectors are (minimum, maximum).
class H_Hazard : public Asset {
public:
    enum class HazardOrientation { Vertical, Horizontal, Both };
    enum class HazardPosition { Top_Left, Bottom_Right, Either, Both };

    HazardOrientation SpawnOrientation = HazardOrientation::Vertical;
    HazardPosition SpawnSide = HazardPosition::Top_Left;
    PoolTag<EnemyPooler> HazardTag;
    // Otherwise it stays, and its speed is the seconds that it does.
    bool ShouldMoveDownwards = false;
    Vec2 MinMaxDifficulty{0, 0};
    Vec2 MinMaxWarningTime{0, 0};
    Vec2 MinMaxSpeed{0, 0};
    Vec2 MinMaxAcceleration{0, 0};

    static void Describe(Type<H_Hazard>& type);
};

struct W_WaveHazard {
    Ref<H_Hazard> Hazard;
    Vec2 MinMaxStartTime{0, 0};

    static void Describe(Type<W_WaveHazard>& type) {
        type.Field("Hazard", &W_WaveHazard::Hazard);
        type.Field("MinMaxStartTime", &W_WaveHazard::MinMaxStartTime);
    }
};

}  // namespace vmag
