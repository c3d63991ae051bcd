#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"

namespace vmag {

// What a routine can wait for. Every wait takes at least until the routines' next turn.
struct Wait {
    enum class Kind { Frame, FrameEnd, GameTime, RealTime, Condition };
    Kind kind = Kind::Frame;
    float seconds = 0;
};

inline Wait NextFrame() {
    return {};
}
inline Wait EndOfFrame() {
    return {Wait::Kind::FrameEnd};
}
inline Wait Seconds(float seconds) {
    return {Wait::Kind::GameTime, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealTime, seconds};
}

namespace detail {
struct RunningRoutine;
}

// Stops or watches a started routine. An empty or finished handle is harmless; dropping one does not stop anything.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const std::shared_ptr<detail::RunningRoutine>& routine) : m_routine(routine) {}

    bool IsRunning() const;
    // A routine that stops itself runs on to its next wait.
    void Stop() const;
    bool IsDone() const { return !IsRunning(); }

private:
    std::weak_ptr<detail::RunningRoutine> m_routine;
};

// A coroutine that runs over several frames. It does nothing until it is started or awaited.
// It can co_await a Wait, another Routine, a RoutineHandle or a Task. Take arguments by value, and write no lambdas
// as routines: references and captures die before the routine does. To wait for a condition, loop over NextFrame().
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(m_frame, other.m_frame);
        return *this;
    }
    ~Routine() {
        if (m_frame) m_frame.destroy();
    }

    struct WaitAwaiter {
        bool ready;

        bool await_ready() const { return ready; }
        void await_suspend(Frame) const {}
        void await_resume() const {}
    };

    struct NestedAwaiter {
        Frame inner;

        bool await_ready() const { return false; }
        void await_suspend(Frame outer) const;
        void await_resume() const;
    };

    struct promise_type {
        detail::RunningRoutine* running = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(Wait wait);
        NestedAwaiter await_transform(Routine&& inner) { return {inner.m_frame}; }
        // Tasks and routine handles. One that is already done takes no frame.
        template <class Work>
        requires requires(const Work& work) { work.IsDone(); }
        WaitAwaiter await_transform(const Work& work) {
            return WaitFor([work] { return work.IsDone(); });
        }

    private:
        WaitAwaiter WaitFor(std::function<bool()> condition);
    };

private:
    friend struct detail::RunningRoutine;
    explicit Routine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

namespace Routines {

// Runs the first step at once. The routine ends with its owner. Components use Component::Start instead.
RoutineHandle Start(const Entity& owner, Routine routine,
                    const std::function<void(const RoutineHandle&)>& beforeFirstStep = {});
size_t Count();

// For the frame loop.
void ResumeDue();
void ResumeAtFrameEnd();
void StopAll();

}  // namespace Routines
}  // namespace vmag
