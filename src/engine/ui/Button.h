#pragma once

#include "engine/ui/Control.h"

namespace vmag {

// Raises an event when tapped.
class Button : public Control {
public:
    // Raising this from code runs the handlers whatever the button's state.
    SceneEvent onClick;

    Button() { UseButtonLook(); }

    // Does what a tap does: nothing unless the button is interactable.
    virtual void Click();

    static void Describe(Type<Button>& type);

private:
    void OnClick(const PointerEvent&) override { Click(); }
};

}  // namespace vmag
