#pragma once

#include <functional>
#include <memory>
#include <queue>

#include "engine/core/Routine.h"

namespace vmag {

// Runs routines in order of arrival, no more than a given number at once. Those it was given outlive it.
class RoutineQueue {
public:
    using Starter = std::function<RoutineHandle(Routine)>;

    RoutineQueue(unsigned maxActive, Starter starter);

    void Run(Routine routine);
    // Ends when none is running or waiting.
    Routine WaitAll() const { return WaitUntilIdle(m_work); }

private:
    struct Work {
        std::queue<Routine> queue;
        unsigned numActive = 0;
    };

    static Routine RoutineRunner(std::shared_ptr<Work> work);
    static Routine WaitUntilIdle(std::shared_ptr<const Work> work);

    unsigned m_maxActive;
    Starter m_starter;
    std::shared_ptr<Work> m_work = std::make_shared<Work>();
};

}  // namespace vmag
