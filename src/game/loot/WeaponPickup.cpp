/*
 * Applies a collected weapon pickup to the player: one kind hands the weapon holder a new gun and
 * may restyle the core, the other raises the level or turns on super mode. Both look for the
 * holder among the children of the player's owner, so it has to be there when PickupEvent runs.
 */
#include "game/loot/WeaponPickup.h"

#include "engine/render/Sprite.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {

REGISTER_TYPE(WeaponPickup);
REGISTER_TYPE(WeaponLevelUpNew);

void WeaponPickup::Describe(Type<WeaponPickup>& type) {
    type.Base<_PickupBase>();
    type.Field("desireWeapon", &WeaponPickup::desireWeapon);
    type.Field("weaponID", &WeaponPickup::weaponID);
    type.Field("coreSprite", &WeaponPickup::coreSprite);
    type.Field("coreSize", &WeaponPickup::coreSize);
    type.Field("coreRotation", &WeaponPickup::coreRotation);
}

void WeaponPickup::PickupEvent() {
    player->Owner().GetInChildren<VMagWeaponHolder>()->SwitchToNewWeapon(desireWeapon);
    // Without a sprite, the size and rotation are ignored too.
    if (coreSprite) player->UpdateCoreVisuals(coreSprite, coreSize, coreRotation);
}

void WeaponLevelUpNew::Describe(Type<WeaponLevelUpNew>& type) {
    type.Base<_PickupBase>();
    type.Field("isSuper", &WeaponLevelUpNew::isSuper);
}

void WeaponLevelUpNew::PickupEvent() {
    VMagWeaponHolder& holder = *player->Owner().GetInChildren<VMagWeaponHolder>();
    if (isSuper) {
        holder.SetSuper(true);
    } else {
        holder.ChangeWeaponLevel(1);
    }
}

}  // namespace vmag
