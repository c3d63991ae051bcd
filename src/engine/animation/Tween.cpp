/*
 * Runs a tween as a coroutine that wakes once a frame, turns the elapsed time into a count of
 * passes, and reports the eased value of the current pass.
 */
#include "engine/animation/Tween.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace vmag {
namespace {

float ValueAfter(const Tween& tween, float passes) {
    // The cap keeps the very end inside the last pass: with 2 loops and `passes` at 2, pass is 1
    // and progress 1.
    const int pass = std::min(FloorToInt(passes), tween.loops - 1);
    const float progress = passes - static_cast<float>(pass);
    const bool backward = tween.yoyo && pass % 2 == 1;
    return std::lerp(tween.from, tween.to, Eased(tween.ease, backward ? 1 - progress : progress));
}

Routine Run(Tween tween) {
    const auto now = tween.realTime ? Clock::PreciseRealTime : Clock::PreciseTime;
    const double start = now();
    const auto loops = static_cast<float>(tween.loops);
    for (float passes = 0; passes < loops;) {
        co_await NextFrame();
        passes = tween.seconds > 0 ? std::min(static_cast<float>(now() - start) / tween.seconds, loops) : loops;
        if (tween.onUpdate) tween.onUpdate(ValueAfter(tween, passes));
    }
    if (tween.onComplete) tween.onComplete();
}

}  // namespace

RoutineHandle StartTween(const Entity& owner, Tween tween) {
    return Routines::Start(owner, Run(std::move(tween)));
}

}  // namespace vmag
