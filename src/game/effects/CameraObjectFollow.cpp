/*
 * Moves the camera to a target and back, and fits its field of view to the screen's shape.
 * CameraObjectFollow runs one routine at a time: Follow chases until it is replaced or the
 * component is disabled, and Return eases back to the home noted when the camera first left it.
 * CameraFOVScaler works separately, once at the start.
 */
#include "game/effects/CameraObjectFollow.h"

#include "engine/render/Camera.h"

namespace vmag {

REGISTER_TYPE(CameraObjectFollow);

void CameraObjectFollow::Describe(Type<CameraObjectFollow>& type) {
    type.Field("followTransform", &CameraObjectFollow::followTransform);
    type.Field("resetCurve", &CameraObjectFollow::resetCurve).Required();
    type.Operation("StartFollow", &CameraObjectFollow::StartFollow);
    type.Operation("UpdateFollow", &CameraObjectFollow::UpdateFollow);
    type.Operation("ResetFollow", &CameraObjectFollow::ResetFollow);
}

void CameraObjectFollow::OnWake() {
    cam = Get<Camera>();
    m_authoredFOV = cam->fieldOfView;
}

void CameraObjectFollow::StartFollow(float FollowSpeed, bool DoZoom, float ZoomAmount, float ZoomSpeed) {
    // Home is noted only when leaving it. A second call during a pan or a return would otherwise
    // take a halfway view for home.
    if (!std::exchange(m_away, true)) {
        initialFOV = cam->fieldOfView;
        originalPosition = Owner().LocalPosition();
    }
    // Comes after home is noted, because the zoom target is computed from initialFOV.
    UpdateFollow(FollowSpeed, ZoomAmount, ZoomSpeed);
    Restart(m_move, Follow(DoZoom));
}

// May be called during a pan, since Follow reads these values each frame; whether it zooms at all
// is settled in StartFollow. With an authored view of 60 degrees and a home view of 72, a
// ZoomAmount of 30 aims for 36.
void CameraObjectFollow::UpdateFollow(float FollowSpeed, float ZoomAmount, float ZoomSpeed) {
    followSpeed = FollowSpeed;
    // Other screen shapes have another field of view at home, and must zoom in by as much.
    wantedFOV = ZoomAmount * Ratio(initialFOV, m_authoredFOV, 1);
    zoomSpeed = ZoomSpeed;
}

void CameraObjectFollow::ResetFollow(float FollowSpeed) {
    if (!m_away) return;
    followSpeed = FollowSpeed;
    Restart(m_move, Return());
}

Routine CameraObjectFollow::Follow(bool zoom) {
    for (;;) {
        if (followTransform) {
            // Keeps the camera's own z, so it pans without closing in on the target.
            const Vec3 target(XY(followTransform->Position()), Position().z);
            // Covers a share of the remaining distance each frame, fast at first and slower near
            // the target. At speed 3 and 60 frames a second that is 5% a frame.
            SetPosition(Lerp(Position(), target, Clock::RealDelta() * followSpeed));
        }
        if (zoom) cam->fieldOfView = Lerp(cam->fieldOfView, wantedFOV, Clock::RealDelta() * zoomSpeed);
        co_await EndOfFrame();
    }
}

Routine CameraObjectFollow::Return() {
    const Vec3 fromPosition = Owner().LocalPosition();
    const float fromFOV = cam->fieldOfView;
    // A speed of zero or less would never finish the timer, so it skips the loop and snaps home.
    for (float timer = 0; followSpeed > 0 && (timer += Clock::RealDelta() * followSpeed) < 1;) {
        Owner().SetLocalPosition(Lerp(fromPosition, originalPosition, resetCurve.Evaluate(timer)));
        cam->fieldOfView = Lerp(fromFOV, initialFOV, resetCurve.Evaluate(timer));
        co_await EndOfFrame();
    }
    // The loop ends before the curve is read at 1, so the exact home values are set here. Clearing
    // m_away last lets the next StartFollow note home anew; a return cut short by disabling leaves
    // it set, with home still remembered.
    Owner().SetLocalPosition(originalPosition);
    cam->fieldOfView = initialFOV;
    m_away = false;
}

REGISTER_TYPE(CameraFOVScaler);

void CameraFOVScaler::Describe(Type<CameraFOVScaler>& type) {
    type.Field("cam", &CameraFOVScaler::cam).Required();
    type.Field("defaultVerticalFOV", &CameraFOVScaler::defaultVerticalFOV);
    type.Field("minHorizontalFOV", &CameraFOVScaler::minHorizontalFOV).Required();
    type.Field("maxFOVDifference", &CameraFOVScaler::maxFOVDifference);
    type.Field("biggerFOVMultiplier", &CameraFOVScaler::biggerFOVMultiplier);
    type.Field("keepAuthoredTop", &CameraFOVScaler::keepAuthoredTop);
    type.Operation("ApplyFixedFOV", &CameraFOVScaler::ApplyFixedFOV);
    type.Operation("CheckHorizontalFOV", &CameraFOVScaler::CheckHorizontalFOV);
}

// The play plane is 10 units ahead; the ground beyond it shows a little more below as well.
void CameraFOVScaler::OnStart() {
    constexpr float kPlayPlaneDistance = 10;
    // Must be measured before the correction, which changes the height.
    const float authoredHeight = cam->ViewSize(kPlayPlaneDistance).y;
    ApplyHorizontalFOV();
    const float taller = cam->ViewSize(kPlayPlaneDistance).y - authoredHeight;
    // A view grows equally at both ends, so half the growth keeps the top in place: 2 units taller
    // means 1 unit down.
    if (keepAuthoredTop && taller > 0) cam->Owner().Move(-kUp * (taller / 2));
}

void CameraFOVScaler::ApplyHorizontalFOV() {
    const float horizontal = cam->HorizontalFieldOfView();
    const float shortfall = minHorizontalFOV - horizontal;
    // A view wider than the aim gets the larger range, hence a gentler correction. With an aim of
    // 34, a range of 10 and a multiplier of 1.5, a view of 40 is 6 over, 6 / 15 = 0.4, and becomes
    // 37.6. A view of 30 is 4 short, 4 / 10 = 0.4, and becomes 31.6.
    const float range = shortfall < 0 ? maxFOVDifference * biggerFOVMultiplier : maxFOVDifference;
    cam->SetHorizontalFieldOfView(Lerp(horizontal, minHorizontalFOV, Ratio(std::abs(shortfall), range, 1)));
}

float CameraFOVScaler::ApplyFixedFOV(float hFOVInDeg, float aspectRatio) {
    return Camera::ToVertical(hFOVInDeg, aspectRatio);
}

bool CameraFOVScaler::CheckHorizontalFOV() const {
    // Judged from the default vertical angle and not the camera's present one, so the answer is
    // the same before and after the correction.
    return Camera::ToHorizontal(defaultVerticalFOV, cam->Aspect()) < minHorizontalFOV;
}

}  // namespace vmag
