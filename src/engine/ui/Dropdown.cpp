/*
 * Shows a list of options and keeps the chosen index. Open spawns one item per option, each with a
 * button that closes the list and sets the value; Close hides the list and destroys the items. The
 * caption is rewritten every late frame, so it follows changes to the options or value.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace vmag {

REGISTER_TYPE(Dropdown);

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Base<Control>();
    type.Field("options", &Dropdown::options);
    type.Property("value", &Dropdown::Value, &Dropdown::SetValueQuietly).Stored();
    type.Field("caption", &Dropdown::caption);
    type.Field("list", &Dropdown::list).Required();
    type.Field("itemTemplate", &Dropdown::itemTemplate).Required();
    type.Field("onValueChanged", &Dropdown::onValueChanged);
    type.Operation("SetValue", &Dropdown::SetValue);
}

void Dropdown::SetValue(int index) {
    const int before = Value();
    m_value = index;
    // Compares what Value reports rather than the raw index, so handlers run only when that
    // differs.
    if (Value() != before) onValueChanged.Raise(Value());
}

void Dropdown::OnLateFrame() {
    if (caption && !options.empty()) caption->text = options[Value()];
}

void Dropdown::OnClick(const PointerEvent&) {
    // An open list can be closed even when the control is not interactable.
    if (list->IsActiveSelf()) {
        Close();
    } else if (IsInteractable()) {
        Open();
    }
}

void Dropdown::OnKeyFocusChanged(bool focused) {
    if (!focused) Close();
}

void Dropdown::Open() {
    list->SetActive(true);
    for (int index = 0; index < Count(options); ++index) {
        Object& item = Spawn(*itemTemplate, list);
        m_items.emplace_back(item);
        item.SetActive(true);
        item.GetInChildren<Label>()->text = options[index];
        item.GetInChildren<Button>()->onClick.Subscribe(this, [this, index] {
            Close();
            SetValue(index);
        });
    }
}

void Dropdown::Close() {
    list->SetActive(false);
    // Empties m_items before destroying anything, so a repeated Close finds nothing left.
    for (const Ref<Object>& item : std::exchange(m_items, {})) Destroy(item);
}

}  // namespace vmag
