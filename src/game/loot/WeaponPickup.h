#pragma once

#include "game/loot/PickupBase.h"

namespace vmag {

class Sprite;

// Swaps the core gun. The weapon holder also takes the look of the start weapon's core from here.
class WeaponPickup : public _PickupBase {
public:
    Ref<Object> desireWeapon;
    int weaponID = 0;
    Ref<Sprite> coreSprite;
    // Zero leaves that of the core as it is.
    Vec3 coreSize = kZero;
    Vec3 coreRotation = kZero;

    static void Describe(Type<WeaponPickup>& type);

private:
    void PickupEvent() override;
};

// Raises the core gun by a level, or puts it in super mode.
class WeaponLevelUpNew : public _PickupBase {
public:
    bool isSuper = false;

    static void Describe(Type<WeaponLevelUpNew>& type);

private:
    void PickupEvent() override;
};

}  // namespace vmag
