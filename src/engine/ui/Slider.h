#pragma once

#include "engine/ui/Control.h"

namespace vmag {

// A number chosen by dragging a handle from left to right.
class Slider final : public Control, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Their anchors are moved across their parents. The handle's parent is the stretch that the finger is measured on.
    Ref<UiRect> fill;
    Ref<UiRect> handle;
    SceneEventOf<float> onValueChanged;

    float Value() const;
    // Raises the event when that is a change.
    void SetValue(float value);
    void SetValueQuietly(float value) { m_value = value; }

    static void Describe(Type<Slider>& type);

private:
    void OnLateFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    // Limited when read, so that the value and the range may be set in any order.
    float m_value = 0;
};

}  // namespace vmag
