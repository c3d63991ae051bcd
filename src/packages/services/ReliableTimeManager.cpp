/*
 * Measures how far the device's clock lies from the back end's and adds that offset when the time
 * is asked for. The first manager to wake becomes the instance and starts a measurement at once,
 * beside two loops: one measures again at a long interval, the other at a short one after a
 * failure. Both loops skip their turn while m_isUpdating is set, so neither starts a request over
 * a running one. The offset counts only while m_isReliable holds; otherwise the getters give the
 * device's own time.
 */
#include "packages/services/ReliableTimeManager.h"

#include <limits>

#include "backend/client/Backend.h"
#include "engine/net/Http.h"

namespace vmag {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;
using Offset = std::optional<system_clock::duration>;

constexpr float kRefreshSeconds = 300;
constexpr float kRetrySeconds = 5;
constexpr float kTimeoutSeconds = 10;
// The last moment that a timestamp can hold.
constexpr int64_t kLatestMilliseconds = int64_t{std::numeric_limits<int>::max()} * 1000;

// Worked out the moment the answer is read: routines stand still without focus, and that wait is no part of the trip.
Task<Offset> MeasureOffset() {
    // The steady clock times the trip because changes to the system clock do not move it. The
    // server is taken to have answered halfway: for a reply of 1,000,000 ms after a trip of 200
    // ms, its time is now 1,000,100 ms, and a device showing 1,000,600 ms gets an offset of -500
    // ms.
    return Http::Get(Backend::Current().TimeUrl(), kTimeoutSeconds)
        .Map([asked = steady_clock::now()](const Task<HttpResponse>& request) -> Offset {
            const HttpResponse& response = request.Result();
            const std::optional<int64_t> serverMs = response.Ok() ? ParseInteger(response.body) : std::nullopt;
            if (!serverMs || *serverMs < 0 || *serverMs > kLatestMilliseconds) return std::nullopt;
            const int64_t elapsedMs = (steady_clock::now() - asked) / milliseconds(1);
            return system_clock::time_point(milliseconds(*serverMs + elapsedMs / 2)) - system_clock::now();
        });
}

}  // namespace

REGISTER_TYPE(ReliableTimeManager);

void ReliableTimeManager::Describe(Type<ReliableTimeManager>& type) {
    type.Property("IsReliable", &ReliableTimeManager::IsReliable);
    type.Property("IsUpdating", &ReliableTimeManager::IsUpdating);
    type.Property("TimeEpoch", &ReliableTimeManager::GetTimeEpoch);
}

void ReliableTimeManager::OnWake() {
    if (Instance) return Destroy(this);
    Instance = this;
    KeepAcrossScenes(Owner());
    Start(RefreshLoop());
    Start(RetryLoop());
    Start(UpdateNetworkTime());
}

// The device's clock may have been changed meanwhile.
void ReliableTimeManager::OnAppPauseChanged(bool paused) {
    // Reliability is dropped on pausing and on resuming alike, so the getters fall back to the
    // device's time until a measurement succeeds.
    ChangeReliability(false);
    if (!paused && !m_isUpdating) Start(UpdateNetworkTime());
}

void ReliableTimeManager::ChangeReliability(bool reliable) {
    // The field already holds the new value when the event is raised, and setting the same value
    // again raises nothing.
    if (std::exchange(m_isReliable, reliable) != reliable) OnReliabilityChanged.Raise(reliable);
}

bool ReliableTimeManager::GetTime(Time& time) const {
    time = system_clock::now();
    if (m_isReliable) time += m_localOffset;
    return m_isReliable;
}

bool ReliableTimeManager::GetTimestamp(int& timestamp) const {
    timestamp = GetTimeEpoch();
    return m_isReliable;
}

int ReliableTimeManager::GetTimeEpoch() const {
    const seconds offset = m_isReliable ? std::chrono::duration_cast<seconds>(m_localOffset) : seconds(0);
    return ConvertDateTimeToEpochTimestamp(system_clock::now() + offset);
}

int ReliableTimeManager::ConvertDateTimeToEpochTimestamp(Time time) {
    // Floor, unlike a plain cast, also rounds down before 1970: -0.5 s gives -1, not 0.
    return static_cast<int>(std::chrono::floor<seconds>(time.time_since_epoch()).count());
}

Routine ReliableTimeManager::RefreshLoop() {
    while (true) {
        co_await RealSeconds(kRefreshSeconds);
        if (!m_isUpdating) co_await UpdateNetworkTime();
    }
}

Routine ReliableTimeManager::RetryLoop() {
    while (true) {
        co_await RealSeconds(kRetrySeconds);
        if (m_needsToRetry && !m_isUpdating) co_await UpdateNetworkTime();
    }
}

Routine ReliableTimeManager::UpdateNetworkTime() {
    m_isUpdating = true;
    const Task<Offset> measurement = MeasureOffset();
    co_await measurement;
    const Offset offset = measurement.Result();
    // The flags and the offset are settled before the event goes out, so a listener that asks for
    // the time at once gets the new one. A failure keeps the old offset, which stays unused while
    // the time is unreliable.
    m_isUpdating = false;
    m_needsToRetry = !offset;
    if (offset) m_localOffset = *offset;
    ChangeReliability(offset.has_value());
}

}  // namespace vmag
