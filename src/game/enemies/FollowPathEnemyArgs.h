#pragma once

#include "game/common/B_BezierSpline.h"
#include "game/waves/P_Modifier.h"

namespace vmag {

// The settings of one path follow. Make one from a modifier, or set the fields that matter.
struct FollowPathEnemyArgs {
    // Of one segment between points, or of one pass over the spline.
    float Duration = 0;
    float Speed = 0;
    // The pauses after each loop, and at each point or curve.
    float FinishDelay = 0;
    float PointDelay = 0;
    P_Modifier::PathMovementTypes PathMovement = P_Modifier::PathMovementTypes::Lerp;
    B_BezierSpline BezierSpline;
    std::vector<Vec2> FollowPoints;
    // One for each point or curve; `Speed` serves for those without.
    std::vector<float> Speeds;

    FollowPathEnemyArgs() = default;
    FollowPathEnemyArgs(const P_Modifier& mod, bool bezierSpline);
};

}  // namespace vmag
