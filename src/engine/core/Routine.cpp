/*
 * Runs coroutines in steps across frames. Routines::Start lists a routine and runs it to its first
 * wait; ResumeDue and ResumeAtFrameEnd later continue those whose wait is over and drop the
 * stopped ones. A started routine keeps a stack of coroutine frames: awaiting another Routine
 * pushes its frame, finishing pops it, and only the top is resumed. The awaiters just record what
 * comes next and suspend, which returns control to the loop in RunningRoutine::Resume.
 */
#include "engine/core/Routine.h"

#include <vector>

#include "engine/core/Clock.h"

namespace vmag {

// A started routine with the routines nested in it.
struct detail::RunningRoutine {
    EntityId owner;
    // Owns the first coroutine frame. The handles in `stack` own nothing.
    Routine outermost;
    std::vector<Routine::Frame> stack;

    Wait::Kind waitKind = Wait::Kind::Frame;
    uint64_t waitFrame = 0;
    double deadline = 0;
    std::function<bool()> condition;

    bool waiting = false;
    bool executing = false;
    bool stopped = false;

    RunningRoutine(EntityId owner, Routine routine) : owner(owner), outermost(std::move(routine)) {
        Push(outermost.m_frame);
    }

    bool IsAlive() const { return !stopped && owner.Find(); }

    void Push(Routine::Frame frame) {
        frame.promise().running = this;
        stack.push_back(frame);
    }

    void BeginWait(Wait wait) {
        waiting = true;
        waitKind = wait.kind;
        waitFrame = Clock::Frame();
        deadline = (wait.kind == Wait::Kind::RealTime ? Clock::PreciseRealTime() : Clock::PreciseTime()) + wait.seconds;
    }

    bool IsDue() const {
        // A wait never ends in the frame it began, so even Seconds(0) takes until the next one.
        if (waitFrame == Clock::Frame()) return false;
        switch (waitKind) {
            case Wait::Kind::Frame: return true;
            // Left to ResumeAtFrameEnd, which looks at the kind alone and so can resume in the
            // same frame.
            case Wait::Kind::FrameEnd: return false;
            case Wait::Kind::GameTime: return Clock::PreciseTime() >= deadline;
            case Wait::Kind::RealTime: return Clock::PreciseRealTime() >= deadline;
            case Wait::Kind::Condition: return condition();
        }
        return false;
    }

    // Runs up to the next wait, into and out of nested routines.
    void Resume() {
        executing = true;
        waiting = false;
        condition = nullptr;
        // A coroutine that suspends without a wait has either finished or pushed a nested one. The
        // new top runs at once, so nesting costs no frames.
        while (!waiting && !stack.empty()) {
            // Copied because resuming can push onto the stack and move its elements.
            const Routine::Frame innermost = stack.back();
            innermost.resume();
            if (innermost.done()) stack.pop_back();
        }
        executing = false;

        // An error in a nested routine is rethrown into the one awaiting it, which may catch it.
        // Only what escapes the outermost arrives here.
        if (const auto error = outermost.m_frame.promise().error) {
            Guarded(owner.Find(), [&] { std::rethrow_exception(error); });
        }
        if (stack.empty() || !IsAlive()) Stop();
    }

    void Stop() {
        stopped = true;
        // A coroutine must not be destroyed while it runs. The flag makes IsAlive false, and
        // Resume calls Stop again once control is back.
        if (executing) return;
        stack.clear();
        // Move assignment swaps, so the temporary takes the old frame and destroys it.
        outermost = Routine(Routine::Frame());
    }
};

namespace {

using Running = std::shared_ptr<detail::RunningRoutine>;
std::vector<Running> g_routines;

// Routines started on the way wait for the next pass.
template <class Predicate>
void ResumeEach(Predicate isDue) {
    // Indexed with a fixed count because a resumed routine can start others, which grows the
    // vector and would invalidate iterators.
    for (size_t i = 0, count = g_routines.size(); i < count; ++i) {
        detail::RunningRoutine& routine = *g_routines[i];
        if (!routine.IsAlive()) {
            routine.Stop();
        } else if (isDue(routine)) {
            routine.Resume();
        }
    }
    std::erase_if(g_routines, [](const Running& routine) { return routine->stopped; });
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    const auto routine = m_routine.lock();
    return routine && routine->IsAlive();
}

void RoutineHandle::Stop() const {
    if (const auto routine = m_routine.lock()) routine->Stop();
}

void Routine::NestedAwaiter::await_suspend(Frame outer) const {
    outer.promise().running->Push(inner);
}

void Routine::NestedAwaiter::await_resume() const {
    // Runs when the outer routine resumes after the inner one finished, so the exception surfaces
    // at its co_await.
    if (inner.promise().error) std::rethrow_exception(inner.promise().error);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Wait wait) {
    running->BeginWait(wait);
    return {false};
}

Routine::WaitAwaiter Routine::promise_type::WaitFor(std::function<bool()> condition) {
    // Work that is already done continues without suspending.
    if (condition()) return {true};
    running->condition = std::move(condition);
    return await_transform(Wait{Wait::Kind::Condition});
}

RoutineHandle Routines::Start(const Entity& owner, Routine routine,
                              const std::function<void(const RoutineHandle&)>& beforeFirstStep) {
    const auto running = std::make_shared<detail::RunningRoutine>(owner.Id(), std::move(routine));
    const RoutineHandle handle(running);
    // Handles are weak, so this list is what keeps the routine alive after Start returns.
    g_routines.push_back(running);
    if (beforeFirstStep) beforeFirstStep(handle);
    running->Resume();
    return handle;
}

size_t Routines::Count() {
    // Includes routines that have stopped but await removal by the next pass.
    return g_routines.size();
}

void Routines::ResumeDue() {
    ResumeEach([](const detail::RunningRoutine& routine) { return routine.IsDue(); });
}

void Routines::ResumeAtFrameEnd() {
    ResumeEach([](const detail::RunningRoutine& routine) { return routine.waitKind == Wait::Kind::FrameEnd; });
}

void Routines::StopAll() {
    // The list is emptied first, so destructors that run during the loop and start routines append
    // to a new list.
    for (const Running& routine : std::exchange(g_routines, {})) routine->Stop();
}

}  // namespace vmag
