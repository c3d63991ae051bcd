#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace vmag {

namespace MainThread {

// Queues work for the start of the next frame. Safe from any thread.
void Post(std::function<void()> work);
// For the frame loop.
void RunPosted();

}  // namespace MainThread

// Held by a request or a load while it is under way, so that a simulated clock can wait for it.
class PendingWork {
public:
    PendingWork() { ++s_count; }
    ~PendingWork() { --s_count; }
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;

    static int Count() { return s_count; }

private:
    static inline std::atomic<int> s_count;
};

// The result of a task that has none.
struct Nothing {};

namespace detail {

class TaskState {
public:
    enum class Status { Running, Succeeded, Failed, Cancelled };

    std::atomic<Status> status = Status::Running;
    std::exception_ptr error;

    // Only the first ending counts; `store` runs only for that one.
    void Finish(Status ending, const std::function<void()>& store);
    void WhenDone(std::function<void()> continuation);
    std::string ErrorText() const;

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_continuations;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<T> value;
};

}  // namespace detail

template <class T>
class Promise;

// Work that ends later, on any thread. Copies share it. A routine can co_await it, whichever way it ends.
template <class T = Nothing>
class Task {
    using Status = detail::TaskState::Status;

public:
    bool IsDone() const { return m_state->status != Status::Running; }
    bool Succeeded() const { return m_state->status == Status::Succeeded; }
    bool Failed() const { return m_state->status == Status::Failed; }
    bool Cancelled() const { return m_state->status == Status::Cancelled; }

    // Throws unless the task succeeded.
    const T& Result() const {
        if (Failed()) std::rethrow_exception(m_state->error);
        if (!Succeeded()) throw std::logic_error("the task has no result");
        return *m_state->value;
    }
    std::exception_ptr Error() const { return Failed() ? m_state->error : nullptr; }
    std::string ErrorText() const { return m_state->ErrorText(); }

    // Hands the finished task to `next` on the main thread, in a later frame's opening. The returned task gets what
    // `next` returns or throws; it is cancelled when the owner has been destroyed by then.
    template <class Next>
    auto Then(const Entity* owner, Next next) const {
        Promise<ResultOf<Next>> promise;
        m_state->WhenDone([weak = std::weak_ptr(m_state), id = owner->Id(), next, promise] {
            MainThread::Post([done = Task(weak.lock()), id, next, promise]() mutable {
                if (!id.Find()) return promise.Cancel();
                promise.Settle([&] { return next(done); });
            });
        });
        return promise.GetTask();
    }

    // The same at once, on whichever thread finishes this task.
    template <class Next>
    auto Map(Next next) const {
        Promise<ResultOf<Next>> promise;
        m_state->WhenDone([weak = std::weak_ptr(m_state), next, promise]() mutable {
            promise.Settle([&] { return next(Task(weak.lock())); });
        });
        return promise.GetTask();
    }

private:
    template <class Next, class R = std::invoke_result_t<Next&, const Task&>>
    using ResultOf = std::conditional_t<std::is_void_v<R>, Nothing, R>;

    friend class Promise<T>;
    explicit Task(std::shared_ptr<detail::TaskResult<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::TaskResult<T>> m_state;
};

// The end of a task that its worker holds.
template <class T = Nothing>
class Promise {
    using Status = detail::TaskState::Status;

public:
    Task<T> GetTask() const { return Task<T>(m_state); }

    void Resolve(T value = {}) const {
        m_state->Finish(Status::Succeeded, [&] { m_state->value = std::move(value); });
    }
    void Fail(std::exception_ptr error) const {
        m_state->Finish(Status::Failed, [&] { m_state->error = error; });
    }
    void Fail(const std::string& message) const { Fail(std::make_exception_ptr(std::runtime_error(message))); }
    void Cancel() const {
        m_state->Finish(Status::Cancelled, [] {});
    }

    // Ends the task with what `work` returns or throws.
    template <class Work>
    void Settle(Work&& work) const {
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                Resolve();
            } else {
                Resolve(work());
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }

private:
    std::shared_ptr<detail::TaskResult<T>> m_state = std::make_shared<detail::TaskResult<T>>();
};

template <class T = Nothing>
Task<T> FinishedTask(T value = {}) {
    Promise<T> promise;
    promise.Resolve(std::move(value));
    return promise.GetTask();
}

}  // namespace vmag
