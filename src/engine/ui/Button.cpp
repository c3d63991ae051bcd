/*
 * Raises onClick for a tap or a call to Click, but only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace vmag {

REGISTER_TYPE(Button);

void Button::Describe(Type<Button>& type) {
    type.Base<Control>();
    type.Field("onClick", &Button::onClick);
    type.Operation("Click", &Button::Click);
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace vmag
