#include "engine/core/Clock.h"

#include <algorithm>

namespace vmag {
namespace {

constexpr float kLongestFrame = 0.1f;
constexpr float kShortestFixedStep = 0.0005f;
constexpr int kMostFixedSteps = 8;

}  // namespace

constinit Clock::State Clock::s_now;

void Clock::BeginFrame(float realSeconds) {
    ++s_now.frame;
    s_now.realDelta = std::min(realSeconds, kLongestFrame);
    s_now.delta = s_now.realDelta * s_now.scale;
    s_now.realTime += s_now.realDelta;
    s_now.time += s_now.delta;
}

void Clock::RunFixedSteps(void (*step)()) {
    const float frameDelta = s_now.delta;
    if (frameDelta == 0) return;

    s_now.fixedRemainder += frameDelta;
    const float length = std::max({kShortestFixedStep, s_now.fixedStep, s_now.fixedRemainder / kMostFixedSteps});
    s_now.delta = length;
    while (s_now.fixedRemainder >= length) {
        s_now.fixedRemainder -= length;
        step();
    }
    s_now.delta = frameDelta;
}

}  // namespace vmag
