#pragma once

#include <functional>

#include "engine/animation/Ease.h"
#include "engine/core/Routine.h"

namespace vmag {

// A number that moves from one value to another over time.
struct Tween {
    float from = 0;
    float to = 1;
    // Of one pass.
    float seconds = 1;
    Ease ease = Ease::Linear;
    // How many passes; with `yoyo` every second one runs backward.
    int loops = 1;
    bool yoyo = false;
    bool realTime = false;
    // Called once a frame from the next one on, last with exactly the final value.
    std::function<void(float value)> onUpdate;
    // Not called for a tween that is stopped.
    std::function<void()> onComplete;
};

// The tween runs on while its owner is inactive, and ends when that is destroyed or the handle is stopped.
RoutineHandle StartTween(const Entity& owner, Tween tween);

}  // namespace vmag
