#pragma once

#include "engine/scene/Component.h"

namespace vmag {

struct InputArgs {
    // In screen pixels.
    Vec2 Position;
};

// Turns the first touch and the back key into events.
class InputHandler : public Component {
public:
    static inline Ref<InputHandler> Instance;
    static inline Event<> BackButtonPressed;

    // A touch gives one down, a hold in each later frame, and one up.
    Event<InputArgs> OnPointerDown;
    Event<InputArgs> OnPointerHold;
    Event<InputArgs> OnPointerUp;

    // With both set, this frame's hold is left out.
    bool OneInputPerFrame = false;
    bool hasInputThisFrame = false;

    // Whether this frame's input has been claimed; asking clears the claim.
    bool FrameInputCheck();

    static void Describe(Type<InputHandler>& type);

private:
    void OnStart() override { Instance = this; }
    void OnFrame() override;
};

}  // namespace vmag
