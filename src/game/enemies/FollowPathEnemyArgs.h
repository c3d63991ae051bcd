#pragma once

#include "game/common/B_BezierSpline.h"
#include "game/waves/P_Modifier.h"

namespace vmag {

// The settings of one path follow.
struct FollowPathEnemyArgs {
    using Movement = P_Modifier::PathMovementTypes;

    // One speed, or one for each point or curve.
    struct Pace {
        Pace(float speed) : speed(speed) {}
        Pace(std::vector<float> speeds) : speeds(std::move(speeds)) {}

        float speed = 0;
        std::vector<float> speeds;
    };

    // Of one segment between points, or of one pass over the spline.
    float Duration = 0;
    float Speed = 0;
    // The pauses after each loop, and at each point or curve.
    float FinishDelay = 0;
    float PointDelay = 0;
    Movement PathMovement = Movement::Lerp;
    B_BezierSpline BezierSpline;
    std::vector<Vec2> FollowPoints;
    // One for each point or curve; `Speed` serves for those without.
    std::vector<float> Speeds;

    FollowPathEnemyArgs() = default;
    FollowPathEnemyArgs(const P_Modifier& mod, bool bezierSpline);
    FollowPathEnemyArgs(float duration, Pace pace, Movement pathMovement = Movement::Lerp,
                        std::vector<Vec2> followPoints = {});
    FollowPathEnemyArgs(float duration, Pace pace, Movement pathMovement, const B_BezierSpline& bezierSpline);
};

}  // namespace vmag
