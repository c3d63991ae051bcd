/*
 * Binds a modifier's settings to content names, checks those its Type depends on, and gives the
 * type's name as text. The settings of all types sit side by side in one struct, so values for a
 * type that isn't selected are left unchecked. P_Pattern runs CheckSettings on every entry of
 * PatternMods, and Enabled plays no part in it, so a disabled modifier must be valid as well.
 */
#include "game/waves/P_Modifier.h"

namespace vmag {

// Written as vmag::Type because inside this struct plain Type means the ModType member.
void P_Modifier::Describe(vmag::Type<P_Modifier>& type) {
    type.Field("Enabled", &P_Modifier::Enabled);
    type.Field("Type", &P_Modifier::Type);
    type.Field("RotationDirection", &P_Modifier::RotationDirection);
    type.Field("RotationSpeed", &P_Modifier::RotationSpeed);
    type.Field("MovementDirection", &P_Modifier::MovementDirection);
    type.Field("MovementCurve", &P_Modifier::MovementCurve);
    type.Field("MovementMultiplier", &P_Modifier::MovementMultiplier);
    type.Field("MovementSpeed", &P_Modifier::MovementSpeed);
    type.Field("MovementSpace", &P_Modifier::MovementSpace);
    type.Field("VerticalMovement", &P_Modifier::VerticalMovement);
    type.Field("EnemyMovementFrom", &P_Modifier::EnemyMovementFrom);
    type.Field("EnemyMovementTo", &P_Modifier::EnemyMovementTo);
    type.Field("FromToMultiplier", &P_Modifier::FromToMultiplier);
    type.Field("FromToSpeed", &P_Modifier::FromToSpeed);
    type.Field("SpacingCurve", &P_Modifier::SpacingCurve);
    type.Field("MinimumSpacing", &P_Modifier::MinimumSpacing);
    type.Field("SpacingMultiplier", &P_Modifier::SpacingMultiplier);
    type.Field("SpacingSpeed", &P_Modifier::SpacingSpeed);
    type.Field("ReverseFollow", &P_Modifier::ReverseFollow);
    type.Field("FollowSpeed", &P_Modifier::FollowSpeed);
    type.Field("UseFollowCap", &P_Modifier::UseFollowCap);
    type.Field("FollowMaxCap", &P_Modifier::FollowMaxCap);
    type.Field("FollowDelay", &P_Modifier::FollowDelay);
    type.Field("PathFollowPoints", &P_Modifier::PathFollowPoints);
    type.Field("BezierSpline", &P_Modifier::BezierSpline);
    type.Field("PathMovement", &P_Modifier::PathMovement);
    type.Field("UseMultipleFollowSpeeds", &P_Modifier::UseMultipleFollowSpeeds);
    type.Field("PathFollowPointDuration", &P_Modifier::PathFollowPointDuration);
    type.Field("PathFollowSpeed", &P_Modifier::PathFollowSpeed);
    type.Field("PathFollowSpeeds", &P_Modifier::PathFollowSpeeds);
    type.Field("PathSpacing", &P_Modifier::PathSpacing);
    type.Field("PathPointDelay", &P_Modifier::PathPointDelay);
    type.Field("PathFinishDelay", &P_Modifier::PathFinishDelay);
    type.Field("ToPathDuration", &P_Modifier::ToPathDuration);
}

void P_Modifier::CheckSettings(Problems& problems) const {
    // To may have more keys than From, but not fewer: 2 in From with 3 in To passes, 3 with 2 is
    // reported.
    if (Type == ModType::EnemyMovement && EnemyMovementTo.keys.size() < EnemyMovementFrom.keys.size())
        problems.push_back("EnemyMovementTo needs as many keys as EnemyMovementFrom");
    // Bezier looks only at the spline, the other movements only at the points, so a Bezier path
    // with points but no curve still counts as missing.
    const bool hasPath =
        PathMovement == PathMovementTypes::Bezier ? BezierSpline.CurveCount() > 0 : !PathFollowPoints.empty();
    if (Type == ModType::PathFollow && !hasPath) problems.push_back("PathFollow needs its points or its spline");
}

std::string_view P_Modifier::ThisName() const {
    return TypeOf<ModType>().EnumeratorName(static_cast<int>(Type));
}

}  // namespace vmag
