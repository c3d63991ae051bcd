#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Type.h"
#include "game/common/B_BezierSpline.h"

namespace vmag {

// How a formation's enemies fly from its spawn points to their slots. All points are in the formation's space.
struct P_Intro {
    enum class SpawnMovement { Linear, Spherical, Pathed, Bezier };
    enum class PathMovement { Lerp, Slerp };
    enum class SpawnSelections { EvenDistribution, ClosestSpawn, TotallyRandom };
    enum class SpawnOffsets { SpawnPointPosition, EnemyEndpointsOffset, ManualOffset };

    bool UseIntro = false;
    SpawnMovement SpawnMovementType = SpawnMovement::Linear;
    float Duration = 1;
    float DelayAfterIntroDuration = 0;
    // Staggers the enemies by `DelayDuration` each.
    bool UseDelay = false;
    float DelayDuration = 0;

    std::vector<Vec2> SpawnPoints;
    SpawnSelections SpawnPointSelect = SpawnSelections::EvenDistribution;
    SpawnOffsets SpawnOffset = SpawnOffsets::SpawnPointPosition;
    float OffsetMultiplier = 1;
    Vec2 ManualOffset{0, 0};

    bool UseIntroCurve = false;
    bool SeperateXYCurves = false;
    bool AllowOverShoot = false;
    Curve IntroCurve;
    Curve IntroXCurve;
    Curve IntroYCurve;

    std::vector<Vec2> PathPoints;
    PathMovement PathMovementType = PathMovement::Lerp;

    B_BezierSpline BezierSpline;
    float BezierSpeed = 1;
    // Seconds from the end of the curve to the slot.
    float BezierCompletedMoveDuration = 0;

    void CheckRoute(Problems& problems) const;

    static void Describe(Type<P_Intro>& type);
};

}  // namespace vmag
