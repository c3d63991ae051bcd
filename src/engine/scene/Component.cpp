#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

void Remember(std::vector<RoutineHandle>& handles, RoutineHandle handle) {
    if (handles.size() == handles.capacity()) std::erase_if(handles, std::mem_fn(&RoutineHandle::IsDone));
    handles.push_back(std::move(handle));
}

void StopEach(std::vector<RoutineHandle>& handles) {
    while (!handles.empty()) {
        const RoutineHandle last = std::move(handles.back());
        handles.pop_back();
        last.Stop();
    }
}

Routine Later(float seconds, std::function<void()> call) {
    co_await Seconds(seconds);
    call();
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Lifecycle::Refresh(*this);
}

RoutineHandle Component::Start(Routine routine) {
    RoutineHandle handle;
    Restart(handle, std::move(routine));
    return handle;
}

void Component::Restart(RoutineHandle& slot, Routine routine) {
    slot.Stop();
    if (!m_owner->IsActive()) return;
    // The first step may already stop it, so it is on record before that runs.
    Routines::Start(*this, std::move(routine),
                    [&](const RoutineHandle& handle) { Remember(m_routines, slot = handle); });
}

void Component::StopRoutines() {
    StopEach(m_routines);
}

RoutineHandle Component::CallLater(float seconds, std::function<void()> call) {
    Remember(m_calls, Routines::Start(*this, Later(seconds, std::move(call))));
    return m_calls.back();
}

void Component::CancelCalls() {
    StopEach(m_calls);
}

std::string Component::LogName() const {
    return fmt::format("{} on {}", Entity::LogName(), m_owner->LogName());
}

// Reaching one of these shows that the class does not override it, so it is not called again.
void Component::OnFixedStep() {
    Lifecycle::DeclineTick(*this, kFixedStep);
}
void Component::OnFrame() {
    Lifecycle::DeclineTick(*this, kFrame);
}
void Component::OnLateFrame() {
    Lifecycle::DeclineTick(*this, kLateFrame);
}

}  // namespace vmag
