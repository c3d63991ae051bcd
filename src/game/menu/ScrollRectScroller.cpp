/*
 * Brings a stage of the map into view with a short, even scroll, or eases the map to a given
 * position. A stage requested while the object is inactive is remembered and replayed by OnEnable.
 * Both ways set the scroll view's normalized vertical position, where 0 is the foot of the map and
 * 1 its top. Only the eased movement is held in m_scrollTween, so that is what StopScroll ends.
 */
#include "game/menu/ScrollRectScroller.h"

#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/menu/MainMenuMapPanel.h"

namespace vmag {
namespace {

// A stage this far from an end of the map has the map scrolled to that end.
constexpr float kEndMargin = 131;
// The same for any distance; m_scrollSpeed applies only to StartTween.
constexpr float kScrollSeconds = 0.1f;

}  // namespace

REGISTER_TYPE(ScrollRectScroller);

void ScrollRectScroller::Describe(Type<ScrollRectScroller>& type) {
    type.Field("m_scrollRect", &ScrollRectScroller::m_scrollRect).Required();
    type.Field("m_contentRoot", &ScrollRectScroller::m_contentRoot).Required();
    type.Field("m_scrollSpeed", &ScrollRectScroller::m_scrollSpeed);
    type.Field("m_tweenEase", &ScrollRectScroller::m_tweenEase);
    type.Field("m_scrollDelay", &ScrollRectScroller::m_scrollDelay);
    type.Field("m_snapToTarget", &ScrollRectScroller::m_snapToTarget);
    // The cast picks the overload that takes an index, as the bare name would be ambiguous.
    type.Operation("ScrollToChild", static_cast<void (ScrollRectScroller::*)(int)>(&ScrollRectScroller::ScrollToChild));
    type.Operation("StartTween", &ScrollRectScroller::StartTween);
    type.Operation("StopScroll", &ScrollRectScroller::StopScroll);
}

void ScrollRectScroller::OnEnable() {
    // Clearing the flag while reading it makes a request replay once, not at every later enabling.
    // If the remembered stage is null by now, the first stage is used.
    if (!std::exchange(m_isScrollQueued, false)) return;
    if (m_queuedScrollChild) return ScrollToChild(m_queuedScrollChild);
    ScrollToChild(0);
}

// The index is clamped: with 10 stages, 12 leads to the last. Without a map or stages, nothing
// happens and an earlier waiting request stays.
void ScrollRectScroller::ScrollToChild(int childIndex) {
    const auto map = MainMenuMapPanel::Instance ? MainMenuMapPanel::Instance : Owner().GetInParents<MainMenuMapPanel>();
    if (map && !map->GetLevelButtons().empty()) ScrollToChild(AtClamped(map->GetLevelButtons(), childIndex)->Owner());
}

// The latest request wins: each call replaces the waiting one, and a call while active clears it.
void ScrollRectScroller::ScrollToChild(Ref<Object> child) {
    m_isScrollQueued = !Owner().IsActive();
    m_queuedScrollChild = m_isScrollQueued ? child : nullptr;
    if (!m_isScrollQueued) Start(Scroll(child));
}

Routine ScrollRectScroller::Scroll(Ref<Object> child) {
    // Waits at least one frame, and longer while the content has no children, because the position
    // is measured from placed stages.
    do {
        co_await NextFrame();
    } while (m_contentRoot->Owner().ChildCount() == 0);
    co_await Seconds(m_scrollDelay);
    // Checked after the waits, since the stage may have gone in the meantime.
    if (!child) co_return;

    const float start = m_scrollRect->VerticalPosition();
    const float target = PositionOf(*child);
    // From 0.2 to 0.8, halfway through the time gives 0.5. Snapping skips the loop, and the
    // assignment after it lands exactly on the target, which the loop itself stops short of.
    for (float elapsed = 0; !m_snapToTarget && elapsed < kScrollSeconds; elapsed += Clock::Delta()) {
        m_scrollRect->SetVerticalPosition(Lerp(start, target, elapsed / kScrollSeconds));
        co_await NextFrame();
    }
    m_scrollRect->SetVerticalPosition(target);
}

float ScrollRectScroller::PositionOf(const Object& child) const {
    const Object& view = m_scrollRect->Owner();
    const float height = std::abs(view.ToLocal(m_contentRoot->Position()).y - view.ToLocal(child.Position()).y);
    return Ratio(height - kEndMargin, m_contentRoot->Height() - 2 * kEndMargin);
}

void ScrollRectScroller::StartTween(float targetNormalisedPos) {
    // Two tweens at once would pull the same position in different directions.
    StopScroll();
    const float from = m_scrollRect->VerticalPosition();
    // Time follows distance: from 0.25 to 0.75 at speed 0.5 takes one second. The namespace is
    // spelled out because the method hides the free function of the same name.
    m_scrollTween = vmag::StartTween(*this, {.from = from,
                                             .to = targetNormalisedPos,
                                             .seconds = Ratio(std::abs(targetNormalisedPos - from), m_scrollSpeed),
                                             .ease = m_tweenEase,
                                             .onUpdate = [this](float y) { m_scrollRect->SetVerticalPosition(y); }});
}

}  // namespace vmag
