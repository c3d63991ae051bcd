#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace vmag {
namespace {

// At the display's own rate, aiming a little early leaves the pace to the display, so the two never beat against each
// other. Where presenting does not wait, the sleep still holds the rate.
double FrameSeconds() {
    constexpr double kEarly = 0.97;
    const int target = Application::TargetFrameRate();
    return target > 0 && target < Screen::RefreshRate() ? 1.0 / target : kEarly / Screen::RefreshRate();
}

}  // namespace

float FramePacer::WaitForFrame() {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds()));
    m_due = std::max(m_due + period, Clock::now());
    std::this_thread::sleep_until(m_due);
    const Clock::time_point now = Clock::now();
    return std::chrono::duration<float>(now - std::exchange(m_lastFrame, now)).count();
}

void FramePacer::Restart() {
    m_lastFrame = m_due = Clock::now();
}

}  // namespace vmag
