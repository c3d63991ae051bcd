#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace vmag {

class ScrollView;
class UiRect;

// Scrolls the map to one of its stages.
class ScrollRectScroller : public Component, public PointerHandler {
public:
    Ref<ScrollView> m_scrollRect;
    // Its pivot is at its foot.
    Ref<UiRect> m_contentRoot;
    // Of the tween, in whole scrolls a second.
    float m_scrollSpeed = 1;
    Ease m_tweenEase = Ease::InOutCubic;
    float m_scrollDelay = 0;
    bool m_snapToTarget = false;

    // While the map is hidden, the scroll waits until it shows.
    void ScrollToChild(Ref<Object> child);
    void ScrollToChild(int childIndex);
    void StartTween(float targetNormalisedPos);
    void StopScroll() { m_scrollTween.Stop(); }

    static void Describe(Type<ScrollRectScroller>& type);

private:
    void OnEnable() override;
    void OnPointerDown(const PointerEvent&) override { StopScroll(); }
    Routine Scroll(Ref<Object> child);
    float PositionOf(const Object& child) const;

    RoutineHandle m_scrollTween;
    bool m_isScrollQueued = false;
    Ref<Object> m_queuedScrollChild;
};

}  // namespace vmag
