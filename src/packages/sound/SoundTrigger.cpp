/*
 * Turns object events, button clicks and a repeating timer into plays and stops. Play starts
 * PlayWhenDue on the runner, which waits out the start delay and ends in PlayNow, where the
 * derived class's PlayInternal makes the sound. HandleLeaving takes a shorter way for events that
 * may find the object inactive.
 */
#include "packages/sound/SoundTrigger.h"

#include "engine/ui/Button.h"
#include "packages/sound/SoundProperties.h"

namespace vmag {

void SoundTrigger::Describe(Type<SoundTrigger>& type) {
    type.Field("m_playEvent", &SoundTrigger::m_playEvent);
    type.Field("m_stopEvent", &SoundTrigger::m_stopEvent);
    type.Field("m_destroyObjectOnPlay", &SoundTrigger::m_destroyObjectOnPlay);
    type.Field("m_ignoreFirst", &SoundTrigger::m_ignoreFirst);
    type.Field("m_updatePlayInterval", &SoundTrigger::m_updatePlayInterval);
    type.Field("m_startDelay", &SoundTrigger::m_startDelay);
    type.State("m_playCount", &SoundTrigger::m_playCount);
    type.Operation("Play", &SoundTrigger::Play);
    type.Operation("Stop", &SoundTrigger::Stop);
}

void SoundTrigger::Play() {
    if (m_routineRunner) m_playRoutine = m_routineRunner->Start(PlayWhenDue(this));
}

void SoundTrigger::HandleWake() {
    // The first timed play thus comes after one interval and not at once.
    if (m_playEvent == Event::Update) DrawInterval();
}

void SoundTrigger::HandleStart() {
    Handle(Event::Start);
    if (m_playEvent != Event::ButtonClick && m_stopEvent != Event::ButtonClick) return;
    if (const auto button = Get<Button>())
        button->onClick.Subscribe(this, [this] { HandleLeaving(Event::ButtonClick); });
}

void SoundTrigger::HandleFrame() {
    if (m_playEvent != Event::Update) return;
    m_playIntervalTimer -= Clock::Delta();
    if (m_playIntervalTimer > 0) return;
    Play();
    DrawInterval();
}

void SoundTrigger::OnDestroy() {
    HandleLeaving(Event::Destroy);
    // Comes last, so that it also drops a delayed play which the Destroy event has just started.
    m_playRoutine.Stop();
}

void SoundTrigger::Handle(Event event) {
    if (m_playEvent == event) Play();
    if (m_stopEvent == event) Stop();
}

// For events at which the object may already be inactive, as when a button has just closed its own panel.
// A play without a delay is heard all the same.
void SoundTrigger::HandleLeaving(Event event) {
    // A disabled trigger goes the ordinary way on a click, where PlayWhenDue turns it down.
    // Without a runner, that way plays nothing.
    if (m_startDelay > 0 || !m_routineRunner || (event == Event::ButtonClick && !IsEnabled())) return Handle(event);
    if (m_playEvent == event) PlayNow();
    if (m_stopEvent == event) Stop();
}

Routine SoundTrigger::PlayWhenDue(Ref<SoundTrigger> trigger) {
    if (trigger->m_startDelay > 0) co_await Seconds(trigger->m_startDelay);
    // Tested again because the trigger may have been destroyed or switched off during the wait.
    if (trigger && trigger->IsActiveAndEnabled()) trigger->PlayNow();
}

void SoundTrigger::PlayNow() {
    if (!m_ignoreFirst || m_playCount > 0) PlayInternal();
    // Counted even when silent: with m_ignoreFirst the first call only raises the count to 1, and
    // the second is heard.
    ++m_playCount;
    if (m_destroyObjectOnPlay) Destroy(Owner());
}

void SoundTrigger::DrawInterval() {
    m_playIntervalTimer = m_updatePlayInterval.GetRandomValue(&SoundRandom());
}

}  // namespace vmag
