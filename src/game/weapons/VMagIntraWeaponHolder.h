#pragma once

#include "engine/scene/Component.h"
#include "game/projectiles/ModiferList.h"
#include "game/weapons/VMagIntraWeaponAttributes.h"

namespace vmag {

class Health;
class VMagIntraWeapon2;

// Carries the gun that a run's cards improve, and hands it the latest stats and modifiers.
class VMagIntraWeaponHolder : public Component {
public:
    // The nearest one above the holder, unless set.
    Ref<Health> playerHealth;
    VMagIntraWeaponAttributes weaponAttributes;
    ModiferList modifierList;
    // Only the first is used.
    std::vector<Ref<Object>> allWeaponTemplates;
    bool isFiring = true;

    int currentWeaponID = 0;
    std::vector<Ref<VMagIntraWeapon2>> allWeapons;

    void SpawnDefaultWeapon();
    void UpdateWeaponStat(const VMagIntraWeaponAttributes& newWeaponAttributes);
    // Passes `modifierList` on to the guns.
    void UpdateProjectileBehavior();
    void SetFire(bool active);
    void ClearAllWeapons();

    static void Describe(Type<VMagIntraWeaponHolder>& type);

private:
    void OnStart() override;

    Ref<Object> m_weapon;
};

}  // namespace vmag
