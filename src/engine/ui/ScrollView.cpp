/*
 * Moves the content's anchored position inside its parent, which serves as the view. While a
 * finger drags, the position follows it and a velocity is tracked; otherwise `Glide` runs each
 * late frame to spend that velocity, work off the wheel's distance and pull the content back from
 * beyond its ends. Both paths take their ends from `FindLimits`, worked out anew each time, so
 * content may change size at any moment.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Momentum.h"
#include "engine/ui/UiGroup.h"

namespace vmag {
namespace {

constexpr float kWheelNotchDistance = 160;
constexpr float kRestSpeed = 4;
constexpr float kRestDistance = 0.1f;
// Rates of exponential decay, per second.
constexpr float kFriction = 2.5f;
constexpr float kFrictionBeyondEnd = 30;
constexpr float kSpring = 14;
constexpr float kWheelSmoothing = 20;

}  // namespace

REGISTER_TYPE(ScrollView);

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Base<Control>();
    type.Field("content", &ScrollView::content).Required();
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("thumb", &ScrollView::thumb);
    type.Property("verticalPosition", &ScrollView::VerticalPosition, &ScrollView::SetVerticalPosition);
    type.Operation("SetVerticalPosition", &ScrollView::SetVerticalPosition);
}

void ScrollView::OnWake() {
    Control::OnWake();
    if (!View().Get<UiClip>()) View().Owner().Add<UiClip>();
}

// A drag cut short here may not get its end, so the flag and the speed are cleared lest the
// content stay stuck or drift when enabled again.
void ScrollView::OnDisable() {
    Control::OnDisable();
    m_dragging = false;
    StopMovement();
}

UiRect& ScrollView::View() const {
    return UiRect::Of(*content->Owner().Parent());
}

ScrollView::Limits ScrollView::FindLimits() const {
    const Rect view = View().LocalRect();
    const Vec2 size = content->Size() * XY(content->Owner().LocalScale());
    // `flush` is the anchored position at which the lower left corners of content and view meet.
    // It is found from the present offset, so any anchors will do.
    const Vec2 corner = XY(content->Owner().LocalPosition()) - size * content->Pivot();
    const Vec2 flush = content->AnchoredPosition() + (view.Min() - corner);
    // Content smaller than the view rests on the side of its pivot.
    const Vec2 high = flush + glm::max(view.Size() - size, 0.f) * content->Pivot();
    // Content 1000 high in a view of 400 can move 600: at `high` the lower edges meet, at `low`
    // the upper ones. Content that fits has `low` equal to `high`.
    return {high - glm::max(size - view.Size(), 0.f), high};
}

Vec2 ScrollView::NormalizedPosition() {
    const Limits limits = FindLimits();
    const Vec2 travelled = limits.high - content->AnchoredPosition();
    const Vec2 range = limits.high - limits.low;
    return {Ratio(travelled.x, range.x), Ratio(travelled.y, range.y)};
}

void ScrollView::SetNormalized(int axis, float position) {
    // The limits depend on the content's size, which may be out of date if items were just added.
    LayOutNow(*content);
    const Limits limits = FindLimits();
    Vec2 anchored = content->AnchoredPosition();
    anchored[axis] = Lerp(limits.high[axis], limits.low[axis], position);
    content->SetAnchoredPosition(anchored);
    StopMovement();
}

void ScrollView::StopMovement() {
    m_velocity = m_wheelDistance = Vec2(0);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    m_dragging = IsInteractable();
    // Keeps the grabbed spot under the finger, so the content does not jump when the drag begins.
    m_gripOffset = content->AnchoredPosition() - View().ScreenToLocal(event.position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!m_dragging) return;
    const Vec2 pulled = View().ScreenToLocal(event.position) + m_gripOffset;
    const Vec2 inside = FindLimits().Nearest(pulled);
    const Vec2 reach = View().Size() / 2.f;

    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        // In a view 400 high the reach is 200, so a pull of 100 beyond the end shows as 40.
        const float next = inside[axis] + RubberBand(pulled[axis] - inside[axis], reach[axis]);
        // Frames in which the finger rests count as zero movement, so holding still before lifting
        // leaves hardly any glide.
        m_velocity[axis] = TrackVelocity(m_velocity[axis], next - position[axis], Clock::RealDelta());
        position[axis] = next;
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::OnWheel(float notches) {
    if (!IsInteractable() || m_dragging) return;
    const Vec2 position = content->AnchoredPosition();
    const Vec2 direction = vertical ? Vec2(0, -1) : Vec2(1, 0);
    // Distance not yet covered is included, so quick notches add up. The goal is then held within
    // the limits.
    const Vec2 goal = position + m_wheelDistance + direction * notches * kWheelNotchDistance;
    m_wheelDistance = (FindLimits().Nearest(goal) - position) * Axes();
    m_velocity = Vec2(0);
}

void ScrollView::OnLateFrame() {
    if (!m_dragging) Glide(Clock::RealDelta());
    if (thumb) ShowThumb();
}

void ScrollView::Glide(float seconds) {
    // Covers a share that depends on the time passed, about 28 percent in a sixtieth of a second.
    const Vec2 wheelStep = m_wheelDistance * (1 - Decay(kWheelSmoothing, seconds));
    m_wheelDistance = Length(m_wheelDistance) < kRestDistance ? Vec2(0) : m_wheelDistance - wheelStep;

    Vec2 position = content->AnchoredPosition() + m_velocity * seconds + wheelStep;
    const Vec2 inside = FindLimits().Nearest(position);
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0) continue;
        const float beyond = position[axis] - inside[axis];
        const bool isBeyond = std::abs(beyond) > kRestDistance;
        m_velocity[axis] *= Decay(isBeyond ? kFrictionBeyondEnd : kFriction, seconds);
        if (std::abs(m_velocity[axis]) < kRestSpeed) m_velocity[axis] = 0;
        // Beyond an end the excess fades: 50 becomes about 40 after a sixtieth of a second. Within
        // `kRestDistance` it snaps to the end.
        position[axis] = inside[axis] + (isBeyond ? beyond * Decay(kSpring, seconds) : 0);
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::ShowThumb() {
    // A view of 400 over content of 1000 gives a share of 0.4. Halfway along, the thumb spans 0.3
    // to 0.7 of its track.
    const float share = Clamp01(Ratio(View().Height(), content->Height(), 1));
    const float bottom = Clamp01(VerticalPosition()) * (1 - share);
    thumb->Owner().SetActive(share < 1);
    thumb->SetAnchors({thumb->AnchorMin().x, bottom}, {thumb->AnchorMax().x, bottom + share});
}

}  // namespace vmag
