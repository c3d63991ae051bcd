#pragma once

#include "engine/core/Type.h"

namespace vmag {

// What the cards of a run have made of the in-run gun. Percentages are written as 150, not 1.5.
struct VMagIntraWeaponAttributes {
    float baseDamge = 0;
    float attackSpeed = 0;  // percent added to the rate of fire
    float critChance = 0;   // percent
    float critDamage = 0;   // percent of a plain shot's damage
    float frontDamage = 0;  // percent of the base damage
    float frontShotLevel = 0;
    float diagonalDamage = 0;  // percent of the base damage
    float diagonalShotLevel = 0;
    float burstCount = 0;
    float furyLevel = 0;  // percent added to `attackSpeed` with no health left
    float rageLevel = 0;  // percent added to the damage with no health left

    static void Describe(Type<VMagIntraWeaponAttributes>& type);
};

}  // namespace vmag
