/*
 * Contacts raise and lower a flag, and while it is up the frame step counts time toward the next
 * tick of damage.
 */
#include "game/enemies/DamageArea.h"

#include "game/enemies/Combat.h"

namespace vmag {

REGISTER_TYPE(DamageArea);

void DamageArea::Describe(Type<DamageArea>& type) {
    type.Field("damageAmount", &DamageArea::damageAmount);
    type.Field("damageIntervalTime", &DamageArea::damageIntervalTime);
}

void DamageArea::OnFrame() {
    if (!isPlayerInZone) return;
    damageIntervalTimer += Clock::Delta();
    if (damageIntervalTimer > damageIntervalTime) Tick();
}

void DamageArea::OnContactStay(Collider& other) {
    if (other.HasTag("Player")) isPlayerInZone = true;
}

void DamageArea::OnContactExit(Collider& other) {
    // Leaving just before a tick does not dodge it.
    constexpr float kNearlyDue = 0.7f;
    if (!other.HasTag("Player")) return;
    // With an interval of 0.05, the machine is still hurt if it leaves after 0.04 seconds, but not
    // after 0.03.
    if (damageIntervalTimer > kNearlyDue * damageIntervalTime) Tick();
    isPlayerInZone = false;
    damageIntervalTimer = 0;
}

void DamageArea::Tick() {
    damageIntervalTimer = 0;
    HurtPlayer(damageAmount, false, true);
}

}  // namespace vmag
