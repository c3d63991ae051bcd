/*
 * Binds the content of a formation's intro and checks that the chosen route has what it needs.
 * Describe adds no rule, so the check runs because P_Pattern's own rule calls CheckRoute and
 * passes on its problem list.
 */
#include "game/waves/P_Intro.h"

namespace vmag {

void P_Intro::Describe(Type<P_Intro>& type) {
    type.Field("UseIntro", &P_Intro::UseIntro);
    type.Field("SpawnMovementType", &P_Intro::SpawnMovementType);
    type.Field("Duration", &P_Intro::Duration);
    type.Field("DelayAfterIntroDuration", &P_Intro::DelayAfterIntroDuration);
    type.Field("UseDelay", &P_Intro::UseDelay);
    type.Field("DelayDuration", &P_Intro::DelayDuration);
    type.Field("SpawnPoints", &P_Intro::SpawnPoints);
    type.Field("SpawnPointSelect", &P_Intro::SpawnPointSelect);
    type.Field("SpawnOffset", &P_Intro::SpawnOffset);
    type.Field("OffsetMultiplier", &P_Intro::OffsetMultiplier);
    type.Field("ManualOffset", &P_Intro::ManualOffset);
    type.Field("UseIntroCurve", &P_Intro::UseIntroCurve);
    type.Field("SeperateXYCurves", &P_Intro::SeperateXYCurves);
    type.Field("AllowOverShoot", &P_Intro::AllowOverShoot);
    type.Field("IntroCurve", &P_Intro::IntroCurve);
    type.Field("IntroXCurve", &P_Intro::IntroXCurve);
    type.Field("IntroYCurve", &P_Intro::IntroYCurve);
    type.Field("PathPoints", &P_Intro::PathPoints);
    type.Field("PathMovementType", &P_Intro::PathMovementType);
    type.Field("BezierSpline", &P_Intro::BezierSpline);
    type.Field("BezierSpeed", &P_Intro::BezierSpeed);
    type.Field("BezierCompletedMoveDuration", &P_Intro::BezierCompletedMoveDuration);
}

void P_Intro::CheckRoute(Problems& problems) const {
    // Half-filled route data passes as long as the intro is switched off.
    if (!UseIntro) return;
    // Needed for every movement type. The checks don't stop at the first fault, so a Pathed intro
    // with both lists empty reports two problems.
    if (SpawnPoints.empty()) problems.push_back("an intro needs SpawnPoints");
    if (SpawnMovementType == SpawnMovement::Pathed && PathPoints.empty())
        problems.push_back("a Pathed intro needs PathPoints");
    // A speed of exactly 0 is refused too. Linear and Spherical ask for nothing beyond the spawn
    // points.
    if (SpawnMovementType == SpawnMovement::Bezier && (BezierSpline.CurveCount() < 1 || BezierSpeed <= 0))
        problems.push_back("a Bezier intro needs a BezierSpline, and a BezierSpeed above 0");
}

}  // namespace vmag
