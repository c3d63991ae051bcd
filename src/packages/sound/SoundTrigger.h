#pragma once

#include "engine/scene/Component.h"
#include "packages/sound/Ranges.h"

namespace vmag {

// Plays and stops a sound at events in its object's life, at a click of its button, at intervals, or when called.
class SoundTrigger : public Component {
public:
    enum class Event { None = 0, Start = 1, Destroy = 2, ButtonClick = 3, Enable = 4, Disable = 5, Update = 8 };

    Event m_playEvent = Event::None;
    Event m_stopEvent = Event::None;
    bool m_destroyObjectOnPlay = false;
    bool m_ignoreFirst = false;
    // Seconds between the plays of the Update event.
    RangedFloat m_updatePlayInterval;
    float m_startDelay = 0;

    // Plays after the start delay, if the trigger is still enabled then.
    virtual void Play();
    virtual void Stop() = 0;

    static void Describe(Type<SoundTrigger>& type);

protected:
    virtual void HandleEnable() { Handle(Event::Enable); }
    virtual void HandleDisable() { HandleLeaving(Event::Disable); }
    virtual void HandleWake();
    virtual void HandleStart();
    virtual void HandleFrame();
    virtual void PlayInternal() = 0;

    // Runs the delayed plays. Subclasses set it when enabled; without one nothing plays.
    Ref<Component> m_routineRunner;

private:
    void OnWake() final { HandleWake(); }
    void OnEnable() final { HandleEnable(); }
    void OnStart() final { HandleStart(); }
    void OnFrame() final { HandleFrame(); }
    void OnDisable() final { HandleDisable(); }
    void OnDestroy() final;

    void Handle(Event event);
    void HandleLeaving(Event event);
    static Routine PlayWhenDue(Ref<SoundTrigger> trigger);
    void PlayNow();
    void DrawInterval();

    int m_playCount = 0;
    RoutineHandle m_playRoutine;
    float m_playIntervalTimer = 0;
};

}  // namespace vmag
