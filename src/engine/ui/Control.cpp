/*
 * Tracks the press, look and key focus of a touch control. Pointer events set the pressed state,
 * and Look derives the tint and scale from it and the clock whenever it is asked. A single global
 * reference holds the focused control.
 */
#include "engine/ui/Control.h"

#include "engine/ui/UiGroup.h"

namespace vmag {
namespace {

constexpr float kPressSeconds = 0.07f;

Ref<Control> g_focused;

}  // namespace

void Control::Describe(Type<Control>& type) {
    type.Field("interactable", &Control::interactable);
    type.Field("pressedSprite", &Control::pressedSprite);
    type.Field("disabledSprite", &Control::disabledSprite);
    type.Field("pressedColor", &Control::pressedColor);
    type.Field("disabledColor", &Control::disabledColor);
    type.Field("pressScale", &Control::pressScale);
}

void Control::UseButtonLook() {
    pressedColor = {0.86f, 0.86f, 0.86f};
    disabledColor = {0.62f, 0.64f, 0.68f};
    pressScale = 0.95f;
}

bool Control::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (UiRect* rect = &Area(); rect; rect = rect->ParentRect()) {
        const UiGroup* group = IfEnabled(rect->Parts().group);
        if (group && !group->interactable) return false;
    }
    return true;
}

ControlLook Control::Look() const {
    if (!interactable) return {disabledColor, 1, disabledSprite};
    const float depth = PressDepth();
    return {Lerp(kWhite, pressedColor, depth), Lerp(1.f, pressScale, depth), m_pressed ? pressedSprite : nullptr};
}

Ref<Control> Control::Focused() {
    return g_focused;
}

void Control::Focus() {
    if (HasFocus() || !IsInteractable()) return;
    // The old holder hears of its loss before the new one is recorded and told of its gain.
    if (g_focused) g_focused->Unfocus();
    g_focused = this;
    OnKeyFocusChanged(true);
}

void Control::Unfocus() {
    if (!HasFocus()) return;
    // Cleared before the callback, so HasFocus is already false there and a nested Unfocus returns
    // at once.
    g_focused = nullptr;
    OnKeyFocusChanged(false);
}

void Control::OnPointerDown(const PointerEvent&) {
    SetPressed(IsInteractable());
}

void Control::OnPointerUp(const PointerEvent&) {
    SetPressed(false);
}

void Control::OnDisable() {
    m_pressed = false;
    m_depthAtChange = 0;
    Unfocus();
}

void Control::SetPressed(bool pressed) {
    // PressDepth reads the old state and time, so it must run before both change. The motion then
    // continues from the present depth without a jump.
    m_depthAtChange = PressDepth();
    m_changeTime = Clock::PreciseRealTime();
    m_pressed = pressed;
}

// From 0 at rest to 1 fully down. It follows from the clock, so a control needs no frames.
float Control::PressDepth() const {
    const auto elapsed = static_cast<float>(Clock::PreciseRealTime() - m_changeTime);
    // Halfway through a press, at 0.035 seconds, depth is 0.5, and a pressScale of 0.95 shows as
    // 0.975.
    return MoveTowards(m_depthAtChange, m_pressed ? 1.f : 0.f, elapsed / kPressSeconds);
}

}  // namespace vmag
