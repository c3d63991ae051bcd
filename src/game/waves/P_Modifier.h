#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Type.h"
#include "game/common/B_BezierSpline.h"

namespace vmag {

// One way in which a formation keeps moving after its intro. `Type` says which of the groups below applies.
struct P_Modifier {
    enum class ModType {
        PatternRotation,
        PatternMovement,
        EnemyMovement,
        EnemySpacing,
        EnemyFollow,
        PathFollow,
        PatternSine
    };
    enum class RotDirection { Left, Right };
    enum class Space { World, Self };
    enum class PathMovementTypes { Lerp, Slerp, Direction, Bezier };

    bool Enabled = true;
    ModType Type = ModType::PatternRotation;

    // PatternRotation, in degrees a second.
    RotDirection RotationDirection = RotDirection::Left;
    float RotationSpeed = 0;

    // PatternMovement swings the formation along the curve, whose time runs to 1.1; PatternSine along a sine.
    Vec2 MovementDirection{0, 0};
    Curve MovementCurve;
    float MovementMultiplier = 0;
    float MovementSpeed = 0;
    Space MovementSpace = Space::World;

    // EnemyMovement sways the enemies between two curves, read from 0 at the first slot to 1 at the last.
    bool VerticalMovement = false;
    Curve EnemyMovementFrom;
    Curve EnemyMovementTo;
    float FromToMultiplier = 1;
    float FromToSpeed = 1;

    // EnemySpacing makes the formation breathe.
    Curve SpacingCurve;
    float MinimumSpacing = 0;
    float SpacingMultiplier = 1;
    float SpacingSpeed = 1;

    // EnemyFollow walks the enemies from slot to slot, resting for `FollowDelay` after every `FollowMaxCap` steps.
    bool ReverseFollow = false;
    float FollowSpeed = 0;
    bool UseFollowCap = false;
    int FollowMaxCap = 0;
    float FollowDelay = 1;

    // PathFollow sends them round a path, `PathSpacing` real seconds apart.
    std::vector<Vec2> PathFollowPoints;
    B_BezierSpline BezierSpline;
    PathMovementTypes PathMovement = PathMovementTypes::Lerp;
    bool UseMultipleFollowSpeeds = false;
    float PathFollowPointDuration = 0;
    float PathFollowSpeed = 0;
    std::vector<float> PathFollowSpeeds;
    float PathSpacing = 0;
    float PathPointDelay = 0;
    float PathFinishDelay = 0;
    float ToPathDuration = 0;

    std::string_view ThisName() const;
    float RotDirectionMult() const { return RotationDirection == RotDirection::Right ? -1.f : 1.f; }

    void CheckSettings(Problems& problems) const;

    static void Describe(vmag::Type<P_Modifier>& type);
};

}  // namespace vmag
