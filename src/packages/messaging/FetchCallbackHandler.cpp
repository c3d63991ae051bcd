/*
 * Runs a timer on the host beside a requester's wait for a fetch. The timer sets a shared flag
 * before it calls onTimeout; OnResults stops the timer and passes nothing on once that flag is
 * set.
 */
#include "packages/messaging/FetchCallbackHandler.h"

namespace vmag {
namespace {

Routine TimeOutAfter(float seconds, std::shared_ptr<bool> timedOut, std::function<void()> onTimeout) {
    co_await RealSeconds(seconds);
    Log::Info("[ZRK+] Timeout occured while fetching; invoking `OnTimeout()`...");
    *timedOut = true;
    if (onTimeout) onTimeout();
}

}  // namespace

FetchCallbackHandler::FetchCallbackHandler(ResultsCallback onResults, float timeoutDuration,
                                           std::function<void()> onTimeout, Ref<Component> host)
    : m_onResults(std::move(onResults)) {
    // A null host starts no timer, so such a wait has no limit; a duration of 0 does start one.
    if (timeoutDuration >= 0 && host) {
        m_timer = host->Start(TimeOutAfter(timeoutDuration, m_timedOutAlready, std::move(onTimeout)));
    }
}

void FetchCallbackHandler::OnResults(const PostList& results) const {
    m_timer.Stop();
    Log::Info("[ZRK+] Fetching succeeded; invoking `OnResults()`...");
    if (!*m_timedOutAlready && m_onResults) m_onResults(results);
}

}  // namespace vmag
