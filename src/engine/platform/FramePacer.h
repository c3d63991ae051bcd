#pragma once

#include <chrono>

namespace vmag {

// Keeps frames at the application's target rate by sleeping between them, and measures how long each took.
class FramePacer {
public:
    // Sleeps until the next frame is due, and returns the seconds since the last one.
    float WaitForFrame();
    // Forgets the time that has passed, after standing still.
    void Restart();

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point m_lastFrame = Clock::now();
    Clock::time_point m_due = m_lastFrame;
};

}  // namespace vmag
