#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ParticleSystem;
class VMagWeapon;
class VMagWeaponUI;
class WeaponPickup;

// Carries the armory's weapon, and steps its guns through their in-run levels and the timed super mode.
class VMagWeaponHolder : public Component {
public:
    // Both by weapon id.
    std::vector<Ref<Object>> allWeaponObjects;
    std::vector<Ref<WeaponPickup>> allWeaponPowerups;
    // Content sets it for the armory; a level takes the weapon chosen in the menu.
    Ref<Object> defaultWeapon;
    float superDuration = 5;
    std::vector<Ref<ParticleSystem>> superParticleEffects;
    Ref<VMagWeaponUI> WeaponUI;
    // A showpiece outside a level, at the highest level.
    bool isArmory = false;
    bool isFiring = true;

    std::vector<Ref<VMagWeapon>> allWeapons;
    int defaultWeaponID = 0;
    int currentWeaponID = 0;
    int maxLevel = 8;
    int currentLevel = 1;
    int levelsFromWave = 0;
    bool isSuper = false;
    float superTimer = 0;

    int CurrentLevel() const { return currentLevel; }
    int LevelsFromWave() const { return levelsFromWave; }

    void SwitchToNewWeapon(Ref<Object> weaponTemplate);
    void SwitchToNewWeapon(int weaponID);
    void ChangeWeaponLevel(int changeAmount);
    void AddToWeaponLevel() { ChangeWeaponLevel(1); }
    void SetWeaponLevel(int toLevel, bool reduceByOne);
    void SetSuper(bool isActive);
    // Off also hides the beams and holds the super timer.
    void SetFiring(bool active);
    void EnableAllWeapons();
    void DisableAllWeapons();
    void ClearAllWeapons();
    void WaveChanged() { levelsFromWave = 0; }

    static void Describe(Type<VMagWeaponHolder>& type);

private:
    void OnStart() override;
    void OnFrame() override { SuperDurationCheck(); }

    void TakeStartWeapon();
    void SuperDurationCheck();
    void Check(Problems& problems) const;

    Ref<Object> m_weapon;
};

}  // namespace vmag
