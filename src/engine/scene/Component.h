#pragma once

// With this header a component has the engine's everyday vocabulary.
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Lists.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/scene/ActiveSet.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vmag {

// A behaviour attached to an object. Content may give any component `enabled: false`.
class Component : public Entity {
public:
    Object& Owner() const { return *m_owner; }
    Vec3 Position() const { return m_owner->Position(); }
    void SetPosition(Vec3 position) { m_owner->SetPosition(position); }
    template <class T>
    Ref<T> Get() const {
        return m_owner->Get<T>();
    }

    // A disabled component gets no frames, but stays callable and keeps its routines.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_enabled && m_owner->IsActive(); }

    // Runs the routine's first step at once. It stops when the object is deactivated; on an inactive one it never runs.
    RoutineHandle Start(Routine routine);
    // Stops the routine that `slot` holds and starts this one in it.
    void Restart(RoutineHandle& slot, Routine routine);
    void StopRoutines();

    // Delayed calls count game time and survive deactivation. `call` is a lambda or a member function.
    RoutineHandle CallLater(float seconds, std::function<void()> call);
    template <class T>
    RoutineHandle CallLater(float seconds, void (T::*call)()) {
        return CallLater(seconds, [self = static_cast<T*>(this), call] { (self->*call)(); });
    }
    void CancelCalls();

    std::string LogName() const override;

private:
    friend class Lifecycle;
    friend class Object;

    // Once, when the object is first active, even if the component is disabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    // Once, before the first frame or fixed step.
    virtual void OnStart() {}
    virtual void OnFixedStep();
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnDisable() {}
    // Only for a component that has woken.
    virtual void OnDestroy() {}
    // These three reach the awake components of all active objects.
    virtual void OnAppFocusChanged(bool /*focused*/) {}
    virtual void OnAppPauseChanged(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    // Puts the component's start before those of the ordinary ones that start with it.
    virtual bool StartsEarly() const { return false; }

    enum Tick { kFixedStep, kFrame, kLateFrame, kTickCount };

    Object* m_owner = nullptr;
    std::vector<RoutineHandle> m_routines;
    std::vector<RoutineHandle> m_calls;
    ActiveSet<Component>::Ticket m_tickets[kTickCount];
    bool m_wantsTick[kTickCount] = {true, true, true};
    bool m_enabled = true;
    bool m_woken = false;
    bool m_running = false;
    bool m_started = false;
    bool m_doomed = false;
    bool m_dismantled = false;
};

}  // namespace vmag
