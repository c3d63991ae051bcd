#pragma once

#include "engine/core/Math.h"

namespace vmag {

// Where a finger is, in screen pixels from the lower left. UiRect::ScreenToLocal turns that into canvas units.
struct PointerEvent {
    Vec2 position{0};
    Vec2 pressPosition{0};
};

// For components that answer presses. A press goes to the enabled handlers of the object that was hit, or of its
// nearest ancestor that has any.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    // Also when a drag takes the finger away.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After the finger has lifted over the object that it pressed.
    virtual void OnClick(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

// For components that follow a finger. The nearest enabled one at or above the object that was hit is chosen.
class DragHandler {
public:
    // A finger has landed, perhaps on a button inside; no drag need follow.
    virtual void OnGrab(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    // Every frame until the finger lifts, whether it moves or not.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

// For components that the mouse wheel turns; chosen like a drag handler.
class WheelHandler {
public:
    // Positive is away from the player.
    virtual void OnWheel(float notches) = 0;

protected:
    ~WheelHandler() = default;
};

}  // namespace vmag
