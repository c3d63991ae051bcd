#pragma once

#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace vmag {

class Label;

// One of several options, chosen from a list that a tap unfolds.
class Dropdown final : public Control {
public:
    std::vector<std::string> options;
    Ref<Label> caption;
    // An inactive child with a layout, and a canvas to lift it above its surroundings.
    Ref<Object> list;
    // Copied into the list for each option; it has a button and a label.
    Ref<Object> itemTemplate;
    SceneEventOf<int> onValueChanged;

    Dropdown() { UseButtonLook(); }

    // The index of the chosen option.
    int Value() const { return Clamp(m_value, 0, std::max(0, Count(options) - 1)); }
    // Raises the event when that is a change.
    void SetValue(int index);
    void SetValueQuietly(int index) { m_value = index; }

    bool TakesFocus() const override { return true; }

    static void Describe(Type<Dropdown>& type);

private:
    void OnLateFrame() override;
    void OnClick(const PointerEvent& event) override;
    void OnKeyFocusChanged(bool focused) override;
    void Open();
    void Close();

    int m_value = 0;
    std::vector<Ref<Object>> m_items;
};

}  // namespace vmag
