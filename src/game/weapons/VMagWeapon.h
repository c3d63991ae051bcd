#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioClip;
class WeaponLevelControl;

// One gun of an armory weapon. Its base damage is bought in the armory, and its level rises during a run.
class VMagWeapon : public Component {
public:
    int weaponID = 0;
    // The evolution from which the gun is part of its weapon; above 0 it is a sub-weapon.
    int activeOnEvolve = 0;
    int baseAttackDamage = 4;
    // Stands in when the armory's table is not loaded.
    Ref<WeaponLevelControl> weaponLevelControl;
    // Played on the object's own audio source.
    Ref<AudioClip> shootingSound;
    float minShootingSoundDelay = 0.04f;

    int weaponMaxLevel = 8;
    int weaponLevel = 1;
    int P_WeaponEvolve = 1;
    bool isWeaponActive = false;
    bool isFiring = true;
    bool isSuper = false;

    virtual void Initialize(int weaponStartLevel);
    void WeaponLevelChange(int desireLevel);
    void SetFiring(bool isActive);
    void SetSuper(bool isActive);
    // At most once in `minShootingSoundDelay`.
    void PlayShootingSound();
    // Follows a change of level, super mode or firing.
    virtual void UpdateWeaponState() = 0;

    static void Describe(Type<VMagWeapon>& type);

protected:
    void OnFrame() override { shootingSoundTimer += Clock::Delta(); }

    bool IsShooting() const { return isWeaponActive && isFiring; }
    void PlayShootingSoundNow();
    // A ratio of 0 stands for 1.
    int DamageAt(float damageRatio) const;

    // The entry of a gun's tables that applies now.
    template <class Level>
    const Level& PickLevel(const std::vector<Level>& levels, const Level& superLevel) {
        weaponMaxLevel = Count(levels);
        return isSuper ? superLevel : AtClamped(levels, weaponLevel - 1);
    }

    float shootTimer = 0;

private:
    float shootingSoundTimer = 0;
};

}  // namespace vmag
