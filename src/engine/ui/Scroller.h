#pragma once

#include "engine/animation/Ease.h"
#include "engine/ui/Control.h"

namespace vmag {

// A position among a row of items, which a sideways drag or the wheel moves and which comes to rest on an item.
// It moves nothing itself: a carousel shows it. Positions count items from 0, and time is real.
class Scroller final : public Control, public DragHandler, public WheelHandler {
public:
    // How far a finger travels, in canvas units, to move by one item.
    float dragDistance = 600;
    float snapSeconds = 0.3f;
    Event<float> onPositionChanged;
    // Raised with the item that it sets out for.
    Event<int> onSelectionChanged;

    void SetItemCount(int count) { m_itemCount = count; }
    float ScrollPosition() const { return m_position; }
    void ScrollTo(int index, float seconds, Ease ease = Ease::OutCubic);

    static void Describe(Type<Scroller>& type);

private:
    void OnDisable() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches) override;

    int LastIndex() const { return std::max(0, m_itemCount - 1); }
    float ItemsAt(const PointerEvent& event) const;
    Routine Travel(float seconds, Ease ease);
    void MoveTo(float position);

    int m_itemCount = 0;
    int m_selected = 0;
    float m_position = 0;
    float m_velocity = 0;
    float m_gripOffset = 0;
    bool m_dragging = false;
    RoutineHandle m_travel;
};

}  // namespace vmag
