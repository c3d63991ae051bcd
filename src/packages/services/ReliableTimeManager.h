#pragma once

#include <chrono>

#include "engine/scene/Component.h"

namespace vmag {

// A UTC clock that the player cannot move: the device's clock plus its measured offset from the back end's.
class ReliableTimeManager : public Component {
public:
    using Time = std::chrono::system_clock::time_point;

    // None until a manager has woken.
    static inline Ref<ReliableTimeManager> Instance;
    static inline Event<bool> OnReliabilityChanged;

    bool IsReliable() const { return m_isReliable; }
    bool IsUpdating() const { return m_isUpdating; }
    void ChangeReliability(bool reliable);

    // These two say whether the time is reliable; when it is not, they give the device's own.
    bool GetTime(Time& time) const;
    bool GetTimestamp(int& timestamp) const;
    // Seconds since 1970, reliable or not.
    int GetTimeEpoch() const;
    static int ConvertDateTimeToEpochTimestamp(Time time);

    static void Describe(Type<ReliableTimeManager>& type);

private:
    void OnWake() override;
    void OnAppPauseChanged(bool paused) override;

    Routine RefreshLoop();
    Routine RetryLoop();
    Routine UpdateNetworkTime();

    Time::duration m_localOffset{};
    bool m_isReliable = false;
    bool m_isUpdating = false;
    bool m_needsToRetry = false;
};

}  // namespace vmag
