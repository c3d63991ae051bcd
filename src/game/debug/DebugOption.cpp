/*
 * Treats the control that OptionType selects as one float and keeps it in two preferences: the
 * value under the object's name, and the default it was saved with under that name plus "Default".
 * SetDefaultValue must run before Load, because Load compares the stored default with the present
 * one and may then change the control.
 */
#include "game/debug/DebugOption.h"

#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace vmag {
namespace {

constexpr float kUnset = -1;

}  // namespace

REGISTER_TYPE(DebugOption);

void DebugOption::Describe(Type<DebugOption>& type) {
    type.Field("OptionType", &DebugOption::OptionType);
    type.Field("optionToggle", &DebugOption::optionToggle);
    type.Field("optionSlider", &DebugOption::optionSlider);
    type.Field("optionDropdown", &DebugOption::optionDropdown);
    type.Field("optionInputField", &DebugOption::optionInputField);
}

std::optional<float> DebugOption::ControlValue() const {
    if (OptionType == OptionTypes::Toggle && optionToggle) return optionToggle->IsOn() ? 1 : 0;
    if (OptionType == OptionTypes::Slider && optionSlider) return optionSlider->Value();
    if (OptionType == OptionTypes::Dropdown && optionDropdown) return optionDropdown->Value();
    if (OptionType == OptionTypes::InputField && optionInputField) return ParseNumber(optionInputField->Text());
    return {};
}

float DebugOption::GetDebugOption() const {
    // A missing control, or text that is not a number, falls back to the default.
    const float value = ControlValue().value_or(kUnset);
    return value == kUnset ? defaultValue : value;
}

void DebugOption::SetDebugOption(float value) {
    if (OptionType == OptionTypes::Toggle && optionToggle) optionToggle->SetOn(value == 1);
    if (OptionType == OptionTypes::Slider && optionSlider) optionSlider->SetValue(value);
    if (OptionType == OptionTypes::Dropdown && optionDropdown) {
        // The value is set quietly and the event raised by hand, with the value the dropdown then
        // holds. A saved 2.7 selects entry 2.
        optionDropdown->SetValueQuietly(TruncateToInt(value));
        optionDropdown->onValueChanged.Raise(optionDropdown->Value());
    }
    if (OptionType == OptionTypes::InputField && optionInputField) {
        optionInputField->SetText(ToText(value));
        optionInputField->onEndEdit.Raise(optionInputField->Text());
    }
}

void DebugOption::Load(bool discardSaved) {
    // If the store holds default 1 and the scene now has 0, the control gets 0 and the saved value
    // is passed over. A first run usually lands here too, as no default is stored yet.
    if (Preferences::GetFloat(DefaultKey(), kUnset) != defaultValue) {
        Preferences::SetFloat(DefaultKey(), defaultValue);
        SetDebugOption(defaultValue);
    } else if (discardSaved) {
        // The control is not touched, so it keeps the value it has in the scene.
        Preferences::Remove(Name());
    } else if (Preferences::Has(Name())) {
        SetDebugOption(Preferences::GetFloat(Name()));
    }
}

void DebugOption::Save() const {
    // Both keys are written together, so that the next Load can tell whether the value still
    // belongs to the default.
    Preferences::SetFloat(DefaultKey(), defaultValue);
    Preferences::SetFloat(Name(), GetDebugOption());
}

REGISTER_TYPE(ReleaseBuildDisable);
REGISTER_TYPE(DebugSettings);

void ReleaseBuildDisable::OnStart() {
    if (!Application::IsDevelopmentBuild()) Owner().SetActive(false);
}

}  // namespace vmag
