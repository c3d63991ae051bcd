#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"

namespace vmag {

// How a control is drawn at the moment. Its components keep their own values, so code and clips may set those freely.
struct ControlLook {
    Color tint;          // of all that is on and under its object
    float scale = 1;     // likewise, about its centre
    Ref<Sprite> sprite;  // when set, shown by the image on its object
};

// Something to operate by touch. Its rectangle stops touches, even while the component is disabled.
// A control that is not interactable looks it; one that is disabled looks as usual. Neither responds.
class Control : public UiComponent, public PointerHandler {
public:
    bool interactable = true;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> disabledSprite;
    Color pressedColor;
    Color disabledColor;
    float pressScale = 1;

    // Whether it responds now, which its groups have a say in.
    bool IsInteractable() const;
    ControlLook Look() const;

    // One control at most has the key focus. It takes it when pressed, and loses it at a press elsewhere.
    virtual bool TakesFocus() const { return false; }
    void Focus();
    void Unfocus();
    bool HasFocus() const { return Focused().Pointer() == this; }
    static Ref<Control> Focused();

    // Overrides call these to keep the pressed look.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(Type<Control>& type);

protected:
    // Overrides call this: it lets go of the press and of the focus.
    void OnDisable() override;
    virtual void OnKeyFocusChanged(bool /*focused*/) {}
    // Darkens and shrinks under the finger, and greys when not interactable.
    void UseButtonLook();

private:
    void SetPressed(bool pressed);
    float PressDepth() const;

    bool m_pressed = false;
    float m_depthAtChange = 0;
    double m_changeTime = 0;
};

}  // namespace vmag
