/*
 * Lists the weapon attributes under string keys in the type's description, so that code which
 * knows only the description can reach them by name.
 */
#include "game/weapons/VMagIntraWeaponAttributes.h"

namespace vmag {

void VMagIntraWeaponAttributes::Describe(Type<VMagIntraWeaponAttributes>& type) {
    // Each key is a string of its own: renaming a member leaves its key as it was, and changing a
    // key affects whatever looks the field up by it.
    type.Field("baseDamge", &VMagIntraWeaponAttributes::baseDamge);
    type.Field("attackSpeed", &VMagIntraWeaponAttributes::attackSpeed);
    type.Field("critChance", &VMagIntraWeaponAttributes::critChance);
    type.Field("critDamage", &VMagIntraWeaponAttributes::critDamage);
    type.Field("frontDamage", &VMagIntraWeaponAttributes::frontDamage);
    type.Field("frontShotLevel", &VMagIntraWeaponAttributes::frontShotLevel);
    type.Field("diagonalDamage", &VMagIntraWeaponAttributes::diagonalDamage);
    type.Field("diagonalShotLevel", &VMagIntraWeaponAttributes::diagonalShotLevel);
    type.Field("burstCount", &VMagIntraWeaponAttributes::burstCount);
    type.Field("furyLevel", &VMagIntraWeaponAttributes::furyLevel);
    type.Field("rageLevel", &VMagIntraWeaponAttributes::rageLevel);
}

}  // namespace vmag
