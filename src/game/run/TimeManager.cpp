/*
 * Sets the speed of the game clock by instant changes, real-time ramps and short freezes, and
 * measures the time since the last quit. TimeManager scales the fixed step along with the clock,
 * while a hold in FrameHolder changes the clock alone. The two work together through their
 * Instance pointers: a hold requested during a ramp takes the ramp's target as the speed to resume
 * at, and a newly wanted scale replaces that speed for running holds.
 */
#include "game/run/TimeManager.h"

#include <chrono>
#include <limits>

#include "engine/platform/Preferences.h"

namespace vmag {
namespace {

// "CloseTime" holds UTC in ticks of 100 ns since the year 1. The top bit, which makes it negative, marks local time.
constexpr std::string_view kCloseTimeKey = "CloseTime";
constexpr int64_t kLocalTimeMark = std::numeric_limits<int64_t>::min();
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
constexpr double kMinutesWhenUnknown = 1000;

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

Ticks Now() {
    constexpr Ticks kUnixEpoch{621'355'968'000'000'000};
    return kUnixEpoch + std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace

REGISTER_TYPE(TimeManager);
REGISTER_TYPE(FrameHolder);
REGISTER_TYPE(TimeAwayHandler);

void TimeManager::Describe(Type<TimeManager>& type) {
    type.Field("defaultFactor", &TimeManager::defaultFactor);
    type.State("modifyDuration", &TimeManager::modifyDuration);
    type.Operation("ChangeTimeScale", &TimeManager::ChangeTimeScale);
    type.Operation("SetWantedTimeScale", &TimeManager::SetWantedTimeScale);
    type.Operation("TimeToNormal", &TimeManager::TimeToNormal);
    type.Operation("BackToNormalSpeed", &TimeManager::BackToNormalSpeed);
    type.Operation("OnTimeSliderValueChange", &TimeManager::OnTimeSliderValueChange);
}

void TimeManager::SetScaleAndStep(float scale) {
    Clock::SetScale(scale);
    Clock::SetFixedStep(Clock::kDefaultFixedStep * Clock::Scale());
}

void TimeManager::ChangeTimeScale(float scaleFactor, float theDuration) {
    // TimeToNormal works with this duration, and a 0 keeps it idle.
    modifyDuration = theDuration;
    SetScaleAndStep(scaleFactor == 0 ? defaultFactor : scaleFactor);
}

void TimeManager::SetWantedTimeScale(float wantedTimeScale, float transitionDuration) {
    m_wanted = Clamp01(wantedTimeScale);
    if (FrameHolder::Instance) FrameHolder::Instance->ResumeAt(m_wanted);
    Restart(m_ramp, Ramp(m_wanted, transitionDuration));
}

Routine TimeManager::Ramp(float wanted, float duration) {
    const float direction = Sign(wanted - Clock::Scale());
    // The sign makes one test serve both directions: the ramp ends once the scale has reached or
    // passed the target.
    while ((wanted - Clock::Scale()) * direction > 0) {
        // A duration of 0.5 moves the scale by 2 a second, so going from 0.2 to 1 takes 0.4
        // seconds; a duration of 0 jumps straight to the target.
        SetScaleAndStep(duration > 0 ? Clamp01(Clock::Scale() + direction * Clock::RealDelta() / duration) : wanted);
        co_await EndOfFrame();
    }
    // A hit-stop may have made the last step, and it leaves the fixed step alone.
    SetScaleAndStep(Clock::Scale());
}

void TimeManager::TimeToNormal(float toNormalDelay) {
    if (modifyDuration == 0) return;
    if (toNormalDelay != 0) modifyDuration = toNormalDelay;

    const float scale = Clock::Scale();
    if (scale >= 0.95f && scale <= 1.05f) return;
    // At scale 0.05, with a duration of 1 and a frame of 0.02 seconds, the scale becomes 0.07.
    SetScaleAndStep(scale + Sign(1 - scale) * Clock::RealDelta() / modifyDuration);
    Clock::SetScale(Clamp01(Clock::Scale()));
}

void FrameHolder::Describe(Type<FrameHolder>& type) {
    type.Operation("HoldFrames", &FrameHolder::HoldFrames);
}

void FrameHolder::HoldFrames(float delay, float duration) {
    // A scale caught in mid-ramp is nobody's wish, and must not come back for good.
    const auto rampTarget = TimeManager::Instance ? TimeManager::Instance->RampTarget() : std::nullopt;
    // Without a ramp, a clock already at 0 gives 1, for a hold that resumed at 0 would not end the
    // freeze.
    normalSpeed = rampTarget.value_or(Clock::Scale() == 0 ? 1 : Clock::Scale());
    Start(Hold(delay, duration));
}

Routine FrameHolder::Hold(float delay, float duration) {
    if (delay > 0) co_await RealSeconds(delay);
    Clock::SetScale(0);
    co_await RealSeconds(duration);
    // Read only now, so a ResumeAt during the wait still counts.
    Clock::SetScale(normalSpeed);
}

void TimeAwayHandler::Describe(Type<TimeAwayHandler>& type) {
    type.Operation("GetTimeAway", &TimeAwayHandler::GetTimeAway);
}

void TimeAwayHandler::OnAppQuit() {
    // The mark makes the stored number negative; GetTimeAway masks it off again.
    Preferences::SetString(kCloseTimeKey, std::to_string(Now().count() | kLocalTimeMark));
}

double TimeAwayHandler::GetTimeAway() const {
    const auto stamp = ParseInteger(Preferences::GetString(kCloseTimeKey));
    if (!stamp) return kMinutesWhenUnknown;
    return std::chrono::duration<double, std::ratio<60>>(Now() - Ticks(*stamp & kTicksMask)).count();
}

}  // namespace vmag
