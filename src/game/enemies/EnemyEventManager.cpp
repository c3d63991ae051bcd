/*
 * Plays an enemy's list of events in a loop, one timed entry after another, and sets off its death
 * events together. SetIterationActive starts a run, OnFrame lets AdvanceEvent time the current
 * entry, and GetNextEnabledEvent picks and starts the following one. Weapons are switched on and
 * off through SetFiring, and one under pattern control is held until PatternCommandFire has been
 * called. While isActive is true, currentActiveEventIndex points at a valid entry.
 */
#include "game/enemies/EnemyEventManager.h"

#include "game/enemies/Combat.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(EnemyEventManager);

void EnemyEvent::Describe(Type<EnemyEvent>& type) {
    type.Field("eventType", &EnemyEvent::eventType);
    type.Field("isEnabled", &EnemyEvent::isEnabled);
    type.Field("onlyOnce", &EnemyEvent::onlyOnce);
    type.Field("durationRange", &EnemyEvent::durationRange);
    type.Field("weapon", &EnemyEvent::weapon);
    type.Field("patternControlled", &EnemyEvent::patternControlled);
    type.Field("isAimingPlayer", &EnemyEvent::isAimingPlayer);
    type.Field("aimSpeed", &EnemyEvent::aimSpeed);
    type.Field("explosionTag", &EnemyEvent::explosionTag);
    type.Field("explosionDamage", &EnemyEvent::explosionDamage);
    type.Field("explosionRadius", &EnemyEvent::explosionRadius);
}

void EnemyEvent::ApplyEventParameters(const EnemyEvent& newEvent) {
    // Copies everything and then puts the two kept values back, so a field added to the struct is
    // taken over without a change here.
    EnemyEvent merged = newEvent;
    merged.duration = duration;
    merged.patternControlled = patternControlled;
    *this = std::move(merged);
}

void EnemyEventManager::Describe(Type<EnemyEventManager>& type) {
    type.Field("enemyTransform", &EnemyEventManager::enemyTransform);
    type.Field("allRegularEvents", &EnemyEventManager::allRegularEvents);
    type.Field("allDeathEvents", &EnemyEventManager::allDeathEvents);
    type.State("isActive", &EnemyEventManager::isActive);
    type.Operation("SetIterationActive", &EnemyEventManager::SetIterationActive);
    type.Operation("PatternCommandFire", &EnemyEventManager::PatternCommandFire);
    type.Rule(&EnemyEventManager::Check);
}

// The code that starts and stops weapons uses event.weapon without a test and relies on this rule.
void EnemyEventManager::Check(Problems& problems) const {
    const auto unarmed = [](const EnemyEvent& event) {
        return event.eventType == EnemyEventType::FireWeapon && !event.weapon;
    };
    if (std::ranges::any_of(allRegularEvents, unarmed) || std::ranges::any_of(allDeathEvents, unarmed)) {
        problems.push_back("a FireWeapon event needs a weapon");
    }
}

void EnemyEventManager::SetIterationActive(bool value) {
    // This has to come before isActive changes, because ResetEvents stops the running weapon only
    // while the flag still tells of the old run.
    ResetEvents();
    isActive = value;
    if (isActive) GetNextEnabledEvent();
}

void EnemyEventManager::ResetEvents() {
    if (isActive && HasIndex(allRegularEvents, currentActiveEventIndex)) {
        const EnemyEvent& current = allRegularEvents[currentActiveEventIndex];
        if (current.eventType == EnemyEventType::FireWeapon && current.weapon) current.weapon->SetFiring(false, false);
    }
    isActive = isAimingPlayer = isWaitingForPatternCommand = false;
    // From -1 the search for the next entry begins at index 0.
    currentActiveEventIndex = -1;
    lerpedDirection = kZero;
    // Waits marked onlyOnce may play again in the next run.
    repeatEvents.clear();
}

void EnemyEventManager::OnFrame() {
    if (isActive) AdvanceEvent();
    if (isAimingPlayer) LookAtPlayer();
}

void EnemyEventManager::LookAtPlayer() {
    if (enemyTransform) TurnNoseToPlayer(*enemyTransform, Position(), lerpedDirection, aimSpeed);
}

void EnemyEventManager::AdvanceEvent() {
    const EnemyEvent& event = allRegularEvents.at(currentActiveEventIndex);
    // An aiming entry is current here only if the last search found no enabled entry of another
    // kind, so the list is searched again every frame.
    if (event.eventType == EnemyEventType::AimPlayer) return GetNextEnabledEvent();
    if (event.eventType != EnemyEventType::Wait && event.eventType != EnemyEventType::FireWeapon) return;
    // The timer stands still during the wait, so the weapon gets its full duration once the
    // command comes.
    if (isWaitingForPatternCommand) return FireWhenCommanded(event);

    eventExecutingTimer += Clock::Delta();
    if (eventExecutingTimer <= event.duration) return;
    if (event.eventType == EnemyEventType::FireWeapon) {
        event.weapon->SetFiring(false, false);
    } else if (event.onlyOnce) {
        repeatEvents.push_back(currentActiveEventIndex);
    }
    GetNextEnabledEvent();
}

// Aiming entries take no time, so this goes round the list once at most.
void EnemyEventManager::GetNextEnabledEvent() {
    const int count = Count(allRegularEvents);
    const int previous = currentActiveEventIndex;
    eventExecutingTimer = 0;
    // Stays false if no entry can be played, which ends the run. An empty list never reaches the
    // modulo below.
    isActive = false;
    for (int step = 1; step <= count; ++step) {
        // With four entries and previous at 2, this visits 3, 0, 1 and then 2 again, so a lone
        // playable entry repeats itself.
        const int index = (previous + step) % count;
        EnemyEvent& event = allRegularEvents[index];
        if (!event.isEnabled || Contains(repeatEvents, index)) continue;
        currentActiveEventIndex = index;
        isActive = true;
        InitialEvent(event);
        if (event.eventType != EnemyEventType::AimPlayer) return;
    }
}

void EnemyEventManager::InitialEvent(EnemyEvent& event) {
    if (event.eventType == EnemyEventType::AimPlayer) {
        isAimingPlayer = event.isAimingPlayer;
        aimSpeed = event.aimSpeed;
        return;
    }
    event.duration = Random::Range(event.durationRange.x, event.durationRange.y);
    if (event.eventType == EnemyEventType::FireWeapon) {
        // The turning speed stays as the last AimPlayer entry set it. A Wait changes neither that
        // nor whether the enemy aims.
        isAimingPlayer = event.isAimingPlayer;
        FireWhenCommanded(event);
    }
}

void EnemyEventManager::FireWhenCommanded(const EnemyEvent& event) {
    // A command that came before its entry is remembered and lets the weapon fire without a wait.
    isWaitingForPatternCommand = event.patternControlled && !patternCommandedFire;
    if (isWaitingForPatternCommand) return;
    patternCommandedFire = false;
    event.weapon->SetFiring(true, false);
}

void EnemyEventManager::ActiveDeathEvent() {
    // Stops the weapon of the current entry first, so that the death shots are not mixed with
    // regular fire.
    ResetEvents();
    for (const EnemyEvent& event : allDeathEvents) {
        if (!event.isEnabled) continue;
        if (event.eventType == EnemyEventType::FireWeapon) event.weapon->SetFiring(true, true);
        if (event.eventType == EnemyEventType::Explode) Explode(event);
        if (event.eventType == EnemyEventType::CameraShake) Log::Error("Event shake is being used, needs to be added");
    }
}

void EnemyEventManager::Explode(const EnemyEvent& event) {
    PlayEffect(event.explosionTag, Position());
    BlastEnemies(Position(), event.explosionRadius, event.explosionDamage);
}

}  // namespace vmag
