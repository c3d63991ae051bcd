/*
 * Raises pointer events from the first touch and a static event for the back key, once per frame.
 * Other code can claim a frame by setting hasInputThisFrame before OnFrame runs.
 */
#include "game/player/InputHandler.h"

#include "engine/platform/Input.h"

namespace vmag {

REGISTER_TYPE(InputHandler);

void InputHandler::Describe(Type<InputHandler>& type) {
    type.Field("OneInputPerFrame", &InputHandler::OneInputPerFrame);
    type.State("hasInputThisFrame", &InputHandler::hasInputThisFrame);
    type.Operation("FrameInputCheck", &InputHandler::FrameInputCheck);
}

bool InputHandler::FrameInputCheck() {
    // With OneInputPerFrame off, the exchange is skipped and the claim stays set; OnFrame then
    // clears it at its end.
    return OneInputPerFrame && std::exchange(hasInputThisFrame, false);
}

void InputHandler::OnFrame() {
    // A claim holds back only the hold event, so listeners still get each down and up.
    const bool holdClaimed = FrameInputCheck();
    if (const Touch* touch = Input::FirstTouch()) {
        const InputArgs args{touch->position};
        if (touch->phase == TouchPhase::Began) {
            OnPointerDown.Raise(args);
        } else if (!touch->IsDown()) {
            OnPointerUp.Raise(args);
        } else if (!holdClaimed) {
            OnPointerHold.Raise(args);
        }
    }
    hasInputThisFrame = false;
    if (Input::BackPressed()) BackButtonPressed.Raise();
}

}  // namespace vmag
