#pragma once

#include "backend/server/Call.h"

#include <cstddef>
#include <semaphore>

namespace vmag::server {

// Bounds the calls that wait on something slow: the mail server, or the password hash. The server keeps threads for
// them beyond those that answer everyone, so however slow they are, other calls do not wait behind them. Past the
// bound a call is turned down at once, before it has done or counted anything, rather than queued.
class SlowWork {
public:
    static constexpr std::ptrdiff_t kCalls = 16;
    // A hash takes 32 MiB and a tenth of a second of a core: more at once would only share the cores between them.
    static constexpr std::ptrdiff_t kHashesAtOnce = 4;
    static constexpr std::int64_t kRetrySeconds = 5;

    // Runs `work` as one of the slow calls, or throws a Refusal (503, with Retry-After) when kCalls are under way.
    template <typename Work>
    decltype(auto) Run(Work&& work) {
        if (!m_calls.try_acquire()) {
            Refusal busy(503, "ERROR_SERVER_BUSY", "The server is busy. Try again in a moment.");
            busy.retryAfter = kRetrySeconds;
            throw busy;
        }
        const Release call(m_calls);
        return work();
    }

    // Runs a hash within a slow call, once fewer than kHashesAtOnce are running.
    template <typename Work>
    decltype(auto) Hash(Work&& work) {
        m_hashes.acquire();
        const Release hash(m_hashes);
        return work();
    }

private:
    template <typename Semaphore>
    struct Release {
        explicit Release(Semaphore& taken) : semaphore(taken) {}
        ~Release() { semaphore.release(); }
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;

        Semaphore& semaphore;
    };

    std::counting_semaphore<kCalls> m_calls{kCalls};
    std::counting_semaphore<kHashesAtOnce> m_hashes{kHashesAtOnce};
};

}  // namespace vmag::server
