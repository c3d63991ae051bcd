/*
 * Keeps an on or off state, raises an event when SetOn changes it, and brings the mark and the
 * knob in line in each late frame. A quiet change therefore shows as well.
 */
#include "engine/ui/Toggle.h"

namespace vmag {
namespace {

constexpr float kSlideSeconds = 0.1f;

}  // namespace

REGISTER_TYPE(Toggle);

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Button>();
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetOnQuietly).Stored();
    type.Field("onMark", &Toggle::onMark);
    type.Field("knob", &Toggle::knob);
    type.Field("knobTravel", &Toggle::knobTravel);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Operation("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
    if (std::exchange(m_on, on) != on) onValueChanged.Raise(on);
}

void Toggle::Click() {
    if (!IsInteractable()) return;
    // Raised before the switch, so handlers of onClick still read the old state.
    onClick.Raise();
    SetOn(!m_on);
}

void Toggle::OnLateFrame() {
    if (onMark) onMark->SetActive(m_on);
    if (!knob) return;
    const float target = m_on ? knobTravel : -knobTravel;
    // The whole way takes kSlideSeconds: with a knobTravel of 20 and frames of 0.02 seconds, each
    // step is 8 of 40 units.
    const float step = 2 * std::abs(knobTravel) * Clock::RealDelta() / kSlideSeconds;
    knob->SetAnchoredX(std::exchange(m_knobSettled, true) ? MoveTowards(knob->AnchoredPosition().x, target, step)
                                                          : target);
}

}  // namespace vmag
