/*
 * Turns touches and the wheel into calls on the interface components under them. Each finger has a
 * record from press to lift, with the object it pressed and the component it may drag. Enough
 * movement makes the press a drag, and a lift clicks only if it ends over the pressed object.
 * While input is switched off, new presses are ignored and fingers already down are lifted without
 * a click.
 */
#include "engine/ui/UiInput.h"

#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/HitTest.h"

namespace vmag {
namespace {

// How far a finger moves, in canvas units, before its press becomes a drag.
constexpr float kDragThreshold = 18;

// What one finger is doing to the interface.
struct Finger {
    int id = 0;
    Ref<Object> pressed;
    Ref<Component> dragged;
    bool isDragging = false;
};

std::vector<Finger> g_fingers;
std::vector<Ref<UiInput>> g_switches;

// The first enabled component of a kind at or above an object.
template <class Handler>
Ref<Component> NearestHandler(Ref<Object> object) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (component->IsEnabled() && dynamic_cast<Handler*>(component.get())) return component.get();
        }
    }
    return {};
}

// The argument's type is taken from the callback alone; deducing it from the passed value as well
// would clash for reference parameters.
template <class Handler, class Argument>
void Send(Ref<Component> component, void (Handler::*callback)(Argument), std::type_identity_t<Argument> argument) {
    // Checked at each call, because an earlier handler may have disabled or destroyed the
    // component.
    if (!component || !component->IsActiveAndEnabled()) return;
    Guarded(component.Pointer(), [&] { (*component.As<Handler>().*callback)(argument); });
}

void SendToAll(Ref<Object> object, void (PointerHandler::*callback)(const PointerEvent&), const PointerEvent& event) {
    if (!object) return;
    for (const auto& handler : object->GetAll<PointerHandler>()) Send(handler.As<Component>(), callback, event);
}

// A disabled control still swallows the press, which is not passed on to a control around it.
Ref<Object> PressTarget(Ref<Object> hit) {
    while (hit && !hit->Get<PointerHandler>()) hit = hit->Parent();
    return hit;
}

void MoveFocus(Ref<Object> hit) {
    for (; hit; hit = hit->Parent()) {
        const auto control = hit->Get<Control>();
        if (control && control->TakesFocus() && control->IsInteractable()) return control->Focus();
    }
    // A press on anything that takes no focus, or on nothing at all, ends the typing elsewhere.
    if (const auto focused = Control::Focused()) focused->Unfocus();
}

Finger Press(int id, const PointerEvent& event) {
    const Ref<Object> hit = HitTest(event.position);
    // The two are looked up separately, so a finger can press a button and still be ready to drag
    // the list around it.
    Finger finger{id, PressTarget(hit), NearestHandler<DragHandler>(hit)};
    // Nothing follows two fingers.
    if (std::ranges::count(g_fingers, finger.dragged, &Finger::dragged) > 0) finger.dragged = nullptr;

    MoveFocus(hit);
    // Comes with the press, before any drag, so that a gliding ScrollView stops under the finger.
    Send(finger.dragged, &DragHandler::OnGrab, event);
    SendToAll(finger.pressed, &PointerHandler::OnPointerDown, event);
    return finger;
}

void Move(Finger& finger, const PointerEvent& event) {
    if (!finger.dragged) return;
    if (!finger.isDragging) {
        // The threshold is scaled to pixels: at a scale factor of 2 the finger must move 36.
        if (Distance(event.position, event.pressPosition) < kDragThreshold * Canvas::ScaleFactor()) return;
        finger.isDragging = true;
        // Dragging a list by one of its buttons does not click the button.
        if (finger.pressed != Ref<Object>(finger.dragged->Owner())) {
            // The button gets its release now. With the record emptied, Lift sends it neither a
            // second release nor a click.
            SendToAll(std::exchange(finger.pressed, nullptr), &PointerHandler::OnPointerUp, event);
        }
        Send(finger.dragged, &DragHandler::OnBeginDrag, event);
    }
    // The movement that starts a drag is delivered as a drag as well, right after OnBeginDrag.
    Send(finger.dragged, &DragHandler::OnDrag, event);
}

void Lift(const Finger& finger, const PointerEvent& event, bool mayClick) {
    // Decided before the release is sent, since its handlers may move or remove what lies under
    // the finger.
    const bool clicks = mayClick && finger.pressed && PressTarget(HitTest(event.position)) == finger.pressed;
    SendToAll(finger.pressed, &PointerHandler::OnPointerUp, event);
    if (clicks) SendToAll(finger.pressed, &PointerHandler::OnClick, event);
    if (finger.isDragging) Send(finger.dragged, &DragHandler::OnEndDrag, event);
}

void Follow(const Touch& touch) {
    const PointerEvent event{touch.position, touch.startPosition};
    const auto known = std::ranges::find(g_fingers, touch.id, &Finger::id);
    if (known == g_fingers.end()) {
        // A touch that began while input was off stays unknown, and is ignored until the finger is
        // set down anew.
        if (touch.phase == TouchPhase::Began && UiInput::IsOn()) g_fingers.push_back(Press(touch.id, event));
    } else if (touch.IsDown() && UiInput::IsOn()) {
        Move(*known, event);
    } else {
        // Copied and erased before any handler runs, so the record is gone whatever the handlers
        // do.
        const Finger finger = *known;
        g_fingers.erase(known);
        Lift(finger, event, touch.phase == TouchPhase::Ended && UiInput::IsOn());
    }
}

void DeliverInput() {
    for (const Touch& touch : Input::Touches()) Follow(touch);
    if (Input::Wheel() != 0 && UiInput::IsOn()) {
        Send(NearestHandler<WheelHandler>(HitTest(Input::PointerPosition())), &WheelHandler::OnWheel, Input::Wheel());
    }
}

const FrameSystem kDeliver(Phase::Input, DeliverInput);
const FrameSystem kForgetFingers(Phase::Reset, [] { g_fingers.clear(); });

}  // namespace

REGISTER_TYPE(UiInput);

bool UiInput::IsOn() {
    // Destroyed switches compare equal to an empty reference and are dropped here, so they cannot
    // hold input off.
    std::erase(g_switches, Ref<UiInput>());
    return std::ranges::none_of(g_switches,
                                [](const auto& one) { return one->Owner().IsActive() && !one->IsEnabled(); });
}

void UiInput::OnWake() {
    g_switches.emplace_back(this);
}

}  // namespace vmag
