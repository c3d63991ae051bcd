/*
 * Heals from the base class's pickup step, once the machine is in range; the pickup is spent even
 * when a wreck gains nothing.
 */
#include "game/loot/HealthPickup.h"

#include "game/player/PlayerStats.h"
#include "game/run/Health.h"

namespace vmag {

REGISTER_TYPE(HealthPickup);

void HealthPickup::Describe(Type<HealthPickup>& type) {
    type.Base<_PickupBase>();
    type.Field("HealAmount", &HealthPickup::HealAmount);
}

void HealthPickup::PickupEvent() {
    Health& playerHealth = *player->Get<Health>();
    if (playerHealth.currentHealth > 0) playerHealth.Heal(HealAmount);
}

}  // namespace vmag
