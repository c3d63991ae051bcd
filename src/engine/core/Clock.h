#pragma once

#include <cstdint>

namespace vmag {

// The game's two clocks, in seconds: the scaled one that play follows, and the real one that runs through a freeze.
// Both move once a frame.
class Clock {
public:
    static constexpr float kDefaultFixedStep = 0.02f;

    // The scaled length of this frame, or of the fixed step while one runs.
    static float Delta() { return s_now.delta; }
    static float RealDelta() { return s_now.realDelta; }
    static float Time() { return static_cast<float>(s_now.time); }
    static float RealTime() { return static_cast<float>(s_now.realTime); }
    static double PreciseTime() { return s_now.time; }
    static double PreciseRealTime() { return s_now.realTime; }
    static uint64_t Frame() { return s_now.frame; }

    // Takes effect with the next frame. Negative scales count as 0.
    static float Scale() { return s_now.scale; }
    static void SetScale(float scale) { s_now.scale = scale > 0 ? scale : 0; }
    // The step that was asked for; the one taken is longer when that would need too many in a frame.
    static float FixedStep() { return s_now.fixedStep; }
    static void SetFixedStep(float seconds) { s_now.fixedStep = seconds; }
    // Game time since the last fixed step: how far ahead to draw what moves only in those steps.
    static float FixedRemainder() { return s_now.fixedRemainder; }
    static void DropFixedRemainder() { s_now.fixedRemainder = 0; }

    // For the frame loop.
    static void BeginFrame(float realSeconds);
    static void RunFixedSteps(void (*step)());
    static void Reset() { s_now = {}; }

private:
    struct State {
        double time = 0;
        double realTime = 0;
        uint64_t frame = 0;
        float delta = 0;
        float realDelta = 0;
        float scale = 1;
        float fixedStep = kDefaultFixedStep;
        float fixedRemainder = 0;
    };
    static State s_now;
};

}  // namespace vmag
