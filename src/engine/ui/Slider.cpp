/*
 * Turns a finger's place along the track into a value, and shows the value in each late frame
 * through the anchors of the fill and the handle. Presses and drags both end in SetValue, while
 * the stored number stays raw and is rounded and limited only by Value.
 */
#include "engine/ui/Slider.h"

namespace vmag {

REGISTER_TYPE(Slider);

void Slider::Describe(Type<Slider>& type) {
    type.Base<Control>();
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    // Setting this property raises no event, unlike the SetValue operation.
    type.Property("value", &Slider::Value, &Slider::SetValueQuietly).Stored();
    type.Field("fill", &Slider::fill);
    type.Field("handle", &Slider::handle);
    type.Field("onValueChanged", &Slider::onValueChanged);
    type.Operation("SetValue", &Slider::SetValue);
}

float Slider::Value() const {
    // Rounded before it is limited, so the result never leaves the range: with a maxValue of 2.5,
    // 2.6 becomes 3 and then 2.5.
    return Clamp(wholeNumbers ? Round(m_value) : m_value, minValue, maxValue);
}

void Slider::SetValue(float value) {
    const float before = Value();
    m_value = value;
    // Compares values as read: with wholeNumbers on, going from 2.1 to 2.4 raises nothing.
    if (Value() != before) onValueChanged.Raise(Value());
}

void Slider::OnLateFrame() {
    const float share = InverseLerp(minValue, maxValue, Value());
    if (fill) fill->SetAnchors({0, fill->AnchorMin().y}, {share, fill->AnchorMax().y});
    if (handle) handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // The value jumps to the finger at the press, without waiting for the movement that starts a
    // drag.
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    UiRect& track = handle && handle->ParentRect() ? *handle->ParentRect() : Area();
    const Rect span = track.LocalRect();
    SetValue(Lerp(minValue, maxValue, InverseLerp(span.x, span.Max().x, track.ScreenToLocal(event.position).x)));
}

}  // namespace vmag
