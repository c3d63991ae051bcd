#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Dropdown;
class Slider;
class TextInput;
class Toggle;

// One control of the debug panel as a float that is saved under its object's name.
class DebugOption : public Component {
public:
    enum class OptionTypes { Toggle, Slider, Dropdown, InputField };

    OptionTypes OptionType = OptionTypes::Toggle;
    Ref<Toggle> optionToggle;
    Ref<Slider> optionSlider;
    Ref<Dropdown> optionDropdown;
    Ref<TextInput> optionInputField;

    const std::string& Name() const { return Owner().name; }
    float DefaultValue() const { return defaultValue; }
    // Takes the control's present value as the default.
    void SetDefaultValue() { defaultValue = ControlValue().value_or(0); }
    void SetDebugOption(float value);
    float GetDebugOption() const;

    // A saved value counts only for as long as the scene's default stays what it was at the save.
    void Load(bool discardSaved);
    void Save() const;

    static void Describe(Type<DebugOption>& type);

private:
    std::optional<float> ControlValue() const;
    std::string DefaultKey() const { return Name() + "Default"; }

    float defaultValue = 0;
};

// Hides its object outside development builds.
class ReleaseBuildDisable : public Component {
    void OnStart() override;
};

// A marker for the object that holds a scene's debug settings.
class DebugSettings : public Component {};

}  // namespace vmag
