/*
 * Keeps one position along a row of items, and moves it by drag, by wheel or by ScrollTo. A drag
 * stops any travel and sets the position directly; when it ends, a whole item is chosen and
 * ScrollTo takes over. ScrollTo settles the selection first and then lets a routine carry the
 * position there. Every change of position goes through MoveTo, which tells the listeners.
 */
#include "engine/ui/Scroller.h"

#include "engine/ui/Momentum.h"

namespace vmag {
namespace {

// A throw lands where its speed would carry it in this time, but no further than the next item.
constexpr float kThrowSeconds = 0.25f;
constexpr float kReachBeyondEnds = 0.5f;

}  // namespace

REGISTER_TYPE(Scroller);

void Scroller::Describe(Type<Scroller>& type) {
    type.Base<Control>();
    type.Field("dragDistance", &Scroller::dragDistance);
    type.Field("snapSeconds", &Scroller::snapSeconds);
    type.Property("position", &Scroller::ScrollPosition);
    type.State("selected", &Scroller::m_selected);
}

void Scroller::ScrollTo(int index, float seconds, Ease ease) {
    m_selected = Clamp(index, 0, LastIndex());
    m_dragging = false;
    // On an inactive object the position jumps to the item at once instead of travelling.
    if (Owner().IsActive()) {
        Restart(m_travel, Travel(seconds, ease));
    } else {
        MoveTo(static_cast<float>(m_selected));
    }
    // Raised even when the item was already selected, as when a short drag falls back to where it
    // began.
    onSelectionChanged.Raise(m_selected);
}

Routine Scroller::Travel(float seconds, Ease ease) {
    const float from = m_position;
    const auto to = static_cast<float>(m_selected);
    // With 0 seconds the loop body never runs, so nothing is divided by zero. The MoveTo after the
    // loop lands exactly on the item, whatever the last frame's length.
    for (float elapsed = 0; elapsed < seconds; elapsed += Clock::RealDelta()) {
        MoveTo(LerpUnclamped(from, to, Eased(ease, elapsed / seconds)));
        co_await NextFrame();
    }
    MoveTo(to);
}

void Scroller::MoveTo(float position) {
    // The new position is stored before the event, so a handler that reads ScrollPosition gets the
    // new value.
    if (std::exchange(m_position, position) != position) onPositionChanged.Raise(position);
}

// Hidden in mid-movement, it must not come back between two items.
void Scroller::OnDisable() {
    Control::OnDisable();
    m_dragging = false;
    m_travel.Stop();
    MoveTo(static_cast<float>(m_selected));
}

float Scroller::ItemsAt(const PointerEvent& event) const {
    // Negated, since pulling the row to the left leads to later items: with a dragDistance of 600,
    // a finger that moves 300 units left adds 0.5.
    return Ratio(-Area().ScreenToLocal(event.position).x, dragDistance);
}

void Scroller::OnBeginDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    m_travel.Stop();
    m_dragging = true;
    m_velocity = 0;
    // Makes the first OnDrag continue from the current position, even if a travel was stopped
    // between two items.
    m_gripOffset = m_position - ItemsAt(event);
}

void Scroller::OnDrag(const PointerEvent& event) {
    if (!m_dragging) return;
    const float pulled = ItemsAt(event) + m_gripOffset;
    // Only the part beyond the ends is damped: with a last index of 4, a pull to 4.6 splits into 4
    // and 0.6.
    const float inside = Clamp(pulled, 0, static_cast<float>(LastIndex()));
    const float next = inside + RubberBand(pulled - inside, kReachBeyondEnds);
    m_velocity = TrackVelocity(m_velocity, next - m_position, Clock::RealDelta());
    MoveTo(next);
}

void Scroller::OnEndDrag(const PointerEvent&) {
    if (!m_dragging) return;
    // From 1.3 at 8 items a second the throw aims at 3.3, rounded to 3, and the clamp to the
    // neighbours 1 and 2 makes it 2. Beyond the last item, ScrollTo's own clamp brings it back.
    const int landing = RoundToInt(m_position + m_velocity * kThrowSeconds);
    ScrollTo(Clamp(landing, FloorToInt(m_position), CeilToInt(m_position)), snapSeconds);
}

void Scroller::OnWheel(float notches) {
    // Notches that arrive during a travel are dropped, so a quick turn of the wheel does not skip
    // items.
    if (IsInteractable() && m_travel.IsDone()) ScrollTo(m_selected + (notches > 0 ? -1 : 1), snapSeconds);
}

}  // namespace vmag
