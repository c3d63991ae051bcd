#pragma once

#include "engine/ui/Control.h"

namespace vmag {

// Lets a finger or the wheel move content that is larger than its parent, which is the view and clips it.
// The content glides on when thrown and springs back from beyond its ends. All of it runs on the real clock.
class ScrollView final : public Control, public DragHandler, public WheelHandler {
public:
    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    // Its vertical anchors show which part is in view. It is hidden when all is.
    Ref<UiRect> thumb;

    // 0 shows the content's left or bottom end, 1 its right or top end.
    Vec2 NormalizedPosition();
    float VerticalPosition() { return NormalizedPosition().y; }
    void SetVerticalPosition(float position) { SetNormalized(1, position); }
    void StopMovement();

    static void Describe(Type<ScrollView>& type);

private:
    // The anchored positions between which the content covers the view.
    struct Limits {
        Vec2 low;
        Vec2 high;

        Vec2 Nearest(Vec2 position) const { return glm::clamp(position, low, high); }
    };

    void OnWake() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnGrab(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { m_dragging = false; }
    void OnWheel(float notches) override;

    UiRect& View() const;
    Vec2 Axes() const { return Vec2(horizontal, vertical); }
    Limits FindLimits() const;
    void SetNormalized(int axis, float position);
    void Glide(float seconds);
    void ShowThumb();

    Vec2 m_velocity{0};
    Vec2 m_wheelDistance{0};  // still to go
    Vec2 m_gripOffset{0};     // from the finger to the content
    bool m_dragging = false;
};

}  // namespace vmag
