/*
 * Turns a stream of positions into a short-lived line. AddPosition accepts one point a frame and
 * queues the surplus, and OnFrame releases one queued point, drops expired ones and copies the
 * rest to the line renderer. Points are kept oldest first with the time they were added, and both
 * the smoothing and the direction rely on that order. RotateWithBladeDirection reads the resulting
 * direction to pose a decoration.
 */
#include "game/effects/BladeVisualiser.h"

#include "engine/render/LineRenderer.h"
#include "game/effects/Faders.h"

namespace vmag {
namespace {

// The knot that follows t.
float GetT(float t, Vec2 p0, Vec2 p1) {
    // Knots are spaced by distance, so uneven input does not make the curve overshoot as evenly
    // spaced knots can. With p0 to p1 5 long and p1 to p2 6 long, the knots are 0, 5 and 11, and
    // halfway along is t = 8.
    return t + Distance(p0, p1);
}

// The point at `along` (0..1) from p1 to p2 on the chordal Catmull-Rom curve through all four.
Vec2 CatmulRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float along) {
    const float t1 = GetT(0, p0, p1);
    const float t2 = GetT(t1, p1, p2);
    const float t3 = GetT(t2, p2, p3);
    const float t = LerpUnclamped(t1, t2, along);
    const auto blend = [t](Vec2 a, float from, Vec2 b, float to) {
        return LerpUnclamped(a, b, Ratio(t - from, to - from));
    };

    // Three blends along the sides, then two, then one. At t1 the result is exactly p1 and at t2
    // exactly p2, so neighbouring curves join. The blends must be unclamped, because t lies past
    // the end of a1's span and before the start of a3's.
    const Vec2 a1 = blend(p0, 0, p1, t1);
    const Vec2 a2 = blend(p1, t1, p2, t2);
    const Vec2 a3 = blend(p2, t2, p3, t3);
    return blend(blend(a1, 0, a2, t2), t1, blend(a2, t1, a3, t3), t2);
}

}  // namespace

REGISTER_TYPE(BladeVisualiser);

void BladeVisualiser::Describe(Type<BladeVisualiser>& type) {
    type.Field("m_tailLength", &BladeVisualiser::m_tailLength);
    type.Field("m_maxDistance", &BladeVisualiser::m_maxDistance);
    type.Field("m_useHeadObject", &BladeVisualiser::m_useHeadObject);
    type.Field("m_headObject", &BladeVisualiser::m_headObject);
    type.Field("m_headSprite", &BladeVisualiser::m_headSprite);
    type.Field("m_headFadeDelay", &BladeVisualiser::m_headFadeDelay);
    type.Field("m_headOnTop", &BladeVisualiser::m_headOnTop);
    type.Field("m_trailOnTop", &BladeVisualiser::m_trailOnTop);
    type.Property("CurrentPoints", &BladeVisualiser::CurrentPoints);
    type.Operation("AddPosition", &BladeVisualiser::AddPosition);
    type.Operation("OnRecycle", &BladeVisualiser::OnRecycle);
    type.Operation("ToggleTrailHead", &BladeVisualiser::ToggleTrailHead);
    type.Operation("ToggleTrailHeadOnTop", &BladeVisualiser::ToggleTrailHeadOnTop);
    type.Operation("ToggleTrailOnTop", &BladeVisualiser::ToggleTrailOnTop);
    type.Operation("StartFadingHead", &BladeVisualiser::StartFadingHead);
}

void BladeVisualiser::OnWake() {
    m_line = Get<LineRenderer>();
}

void BladeVisualiser::AddPosition(Vec3 position) {
    if (m_addedThisFrame) return m_queuedPositions.push_back(position);
    // A blade held still adds nothing, so its old points run out and its head may fade. The
    // frame's one place also stays free for a real move.
    if (IsVisible() && Same(position, FinalPoint())) return;

    // Must come before the push: the new position serves as the fourth control point, which shapes
    // the segment before it. The newest segment therefore stays straight until another point
    // arrives.
    if (CurrentPoints() >= 3) SmoothLastSegment(position);
    m_addedThisFrame = true;
    m_points.push_back({position, Clock::Time()});
    Redraw();

    if (!m_useHeadObject) return;
    // Each accepted point rearms the idle check and brings a fading head back at full strength.
    m_doFadeCheck = true;
    m_lastPosTime = Clock::Time();
    m_headSprite->StopFade();
}

void BladeVisualiser::SmoothLastSegment(Vec3 next) {
    const Point before = m_points.end()[-3];
    const Point from = m_points.end()[-2];
    const Point to = m_points.back();
    const float length = Distance(from.position, to.position);
    if (length <= m_maxDistance) return;

    // Drops both ends of the segment. The loop puts the second end back as its last point, while
    // the first is replaced by points a little further on.
    m_points.resize(m_points.size() - 2);
    // A segment 0.3 long with a limit of 0.1 gives 3 + 2 = 5 points, at 0.2, 0.4, 0.6, 0.8 and 1
    // of the way. Their times run from the first end's to 0.8 of the way to the second's, so the
    // curve expires piece by piece rather than all at once.
    const int count = RoundToInt(Ratio(length, m_maxDistance)) + 2;
    for (int k = 1; k <= count; ++k) {
        const Vec2 point = CatmulRom(before.position, from.position, to.position, next, Ratio(k, count));
        m_points.push_back({Vec3(point, before.position.z), Lerp(from.time, to.time, Ratio(k - 1, count))});
    }
}

void BladeVisualiser::OnFrame() {
    // Disarming the check starts the fade once per pause. Otherwise each frame would restart it
    // and the head would never vanish.
    if (m_useHeadObject && m_doFadeCheck && Clock::Time() - m_lastPosTime > m_headFadeDelay) {
        m_doFadeCheck = false;
        m_headSprite->StartFade();
    }

    // Has to be cleared before the queue is served, or AddPosition would put the point straight
    // back at the end of the queue.
    m_addedThisFrame = false;
    if (!m_queuedPositions.empty()) {
        // A copy, since popping destroys the element.
        const Vec3 position = m_queuedPositions.front();
        m_queuedPositions.pop_front();
        AddPosition(position);
    }
    if (!IsVisible()) return;

    std::erase_if(m_points, [this](const Point& point) { return Clock::Time() - point.time > m_tailLength; });
    m_forwardDirection = CurrentPoints() >= 2 ? Normalized(FinalPoint() - m_points.end()[-2].position) : kZero;
    // Also needed when the last point has just expired: the next frame returns early, and the line
    // would keep its old points.
    Redraw();
}

void BladeVisualiser::Redraw() {
    m_line->points.clear();
    for (const Point& point : m_points) m_line->points.push_back(point.position);
    // A lone point has no direction, so the head stays where it is until the slash has begun to
    // move.
    if (m_useHeadObject && IsVisible() && m_forwardDirection != kZero) m_headObject->SetPosition(FinalPoint());
}

void BladeVisualiser::OnRecycle() {
    m_points.clear();
    // Positions still waiting would otherwise open the next slash.
    m_queuedPositions.clear();
    Redraw();
}

float BladeVisualiser::CurrentLength() const {
    float length = 0;
    for (int i = 1; i < CurrentPoints(); ++i) length += Distance(m_points[i - 1].position, m_points[i].position);
    return length;
}

void BladeVisualiser::ToggleTrailHead() {
    m_useHeadObject = !m_useHeadObject;
    // Runs whichever way the switch goes, so a head that is showing fades out even when it has
    // just been turned on; the next point restores it.
    if (m_headSprite->Visible()) m_headSprite->StartFade();
}

void BladeVisualiser::ToggleTrailHeadOnTop() {
    m_headOnTop = !m_headOnTop;
    // The trail is drawn at 10 or 0, so 12 puts the head above it in both cases, while 1 lies
    // between the two.
    m_headSprite->SetLayerOrder(m_headOnTop ? 12 : 1);
}

void BladeVisualiser::ToggleTrailOnTop() {
    m_trailOnTop = !m_trailOnTop;
    m_line->order = m_trailOnTop ? 10 : 0;
}

void BladeVisualiser::StartFadingHead(bool /*repeatCheck*/) {
    m_headSprite->StartFade();
}

REGISTER_TYPE(RotateWithBladeDirection);

void RotateWithBladeDirection::Describe(Type<RotateWithBladeDirection>& type) {
    type.Field("m_rotationAxis", &RotateWithBladeDirection::m_rotationAxis);
    type.Field("m_rotate360degrees", &RotateWithBladeDirection::m_rotate360degrees);
    type.Field("m_blade", &RotateWithBladeDirection::m_blade);
}

void RotateWithBladeDirection::OnWake() {
    if (!m_blade) m_blade = Owner().GetInParents<BladeVisualiser>();
    m_originalScale = Owner().LocalScale();
}

void RotateWithBladeDirection::OnFrame() {
    // With fewer than two points the decoration keeps its last pose.
    if (!m_blade || m_blade->CurrentPoints() < 2) return;
    Vec2 direction = XY(m_blade->m_forwardDirection);
    if (!m_rotate360degrees) {
        // Flips the decoration for a slash to the left and turns the direction round to match:
        // (-0.6, 0.8) becomes (0.6, -0.8) with the x scale negated. The angle thus stays within
        // the right-hand half and the picture is never upside down.
        const float side = Sign(direction.x);
        Owner().SetLocalScale(m_originalScale * Vec3(side, 1, 1));
        direction *= side;
    }
    Vec3 angles = Owner().LocalEuler();
    angles[static_cast<int>(m_rotationAxis)] = Heading(direction);
    Owner().SetEuler(angles);
}

}  // namespace vmag
