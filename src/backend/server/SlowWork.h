#pragma once

#include "backend/server/Call.h"

#include <cstddef>
#include <functional>
#include <semaphore>

namespace vmag::server {

// Bounds the calls that wait on something slow: a mail server, or the password hash. Each holds its thread while it
// waits, and the server makes up for it with another, so that however slow they are, other calls do not wait behind
// them. Past the bound a call is turned down at once, before it has done or counted anything, rather than queued.
class SlowWork {
public:
    static constexpr std::ptrdiff_t kCalls = 64;
    // A hash takes 32 MiB and a tenth of a second of a core: more at once would only share the cores between them.
    static constexpr std::ptrdiff_t kHashesAtOnce = 4;
    static constexpr std::int64_t kRetrySeconds = 5;

    // `holding` hears +1 as a slow call starts to hold its thread, and -1 as it ends.
    explicit SlowWork(std::function<void(int)> holding = [](int) {}) : m_holding(std::move(holding)) {}

    // Runs `work` as one of the slow calls, or throws a Refusal (503, with Retry-After) when kCalls are under way.
    template <typename Work>
    decltype(auto) Run(Work&& work) {
        if (!m_calls.try_acquire()) {
            Refusal busy(503, "ERROR_SERVER_BUSY", "The server is busy. Try again in a moment.");
            busy.retryAfter = kRetrySeconds;
            throw busy;
        }
        const Finally release([this] {
            m_holding(-1);
            m_calls.release();
        });
        m_holding(1);
        return work();
    }

    // Runs a hash within a slow call, once fewer than kHashesAtOnce are running.
    template <typename Work>
    decltype(auto) Hash(Work&& work) {
        m_hashes.acquire();
        const Finally release([this] { m_hashes.release(); });
        return work();
    }

private:
    template <typename Step>
    struct Finally {
        explicit Finally(Step last) : step(std::move(last)) {}
        ~Finally() { step(); }
        Finally(const Finally&) = delete;
        Finally& operator=(const Finally&) = delete;

        Step step;
    };

    std::function<void(int)> m_holding;
    std::counting_semaphore<kCalls> m_calls{kCalls};
    std::counting_semaphore<kHashesAtOnce> m_hashes{kHashesAtOnce};
};

}  // namespace vmag::server
