#include "packages/messaging/RoutineQueue.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace vmag {

RoutineQueue::RoutineQueue(unsigned maxActive, Starter starter)
    : m_maxActive(maxActive), m_starter(std::move(starter)) {
    if (maxActive == 0) throw std::invalid_argument("maxActive: Must be at least one");
}

void RoutineQueue::Run(Routine routine) {
    m_work->queue.push(std::move(routine));
    if (m_work->numActive < m_maxActive) m_starter(RoutineRunner(m_work));
}

// Holds one of the places until nothing waits for it. A routine that fails does not take the place with it.
Routine RoutineQueue::RoutineRunner(std::shared_ptr<Work> work) {
    ++work->numActive;
    while (!work->queue.empty()) {
        Routine next = std::move(work->queue.front());
        work->queue.pop();
        try {
            co_await std::move(next);
        } catch (const std::exception& error) {
            Log::Error("[ZRK+] A queued routine failed: {}", error.what());
        }
    }
    --work->numActive;
}

Routine RoutineQueue::WaitUntilIdle(std::shared_ptr<const Work> work) {
    while (work->numActive > 0) co_await NextFrame();
}

}  // namespace vmag
