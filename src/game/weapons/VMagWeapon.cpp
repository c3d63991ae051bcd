/*
 * Keeps the state that guns have in common: evolution, base damage, level, super mode, firing and
 * the spacing of sounds. Initialize loads the armory values and activates the gun if its evolution
 * allows, then sets the level. Each later change of state ends in UpdateWeaponState, where the
 * concrete gun picks its level entry again.
 */
#include "game/weapons/VMagWeapon.h"

#include "engine/audio/AudioSource.h"
#include "game/armory/WeaponLevelControl.h"

namespace vmag {

void VMagWeapon::Describe(Type<VMagWeapon>& type) {
    type.Field("weaponID", &VMagWeapon::weaponID);
    type.Field("activeOnEvolve", &VMagWeapon::activeOnEvolve);
    type.Field("baseAttackDamage", &VMagWeapon::baseAttackDamage);
    type.Field("weaponLevelControl", &VMagWeapon::weaponLevelControl);
    type.Field("shootingSound", &VMagWeapon::shootingSound);
    type.Field("minShootingSoundDelay", &VMagWeapon::minShootingSoundDelay);
    type.State("weaponLevel", &VMagWeapon::weaponLevel);
    type.State("isWeaponActive", &VMagWeapon::isWeaponActive);
    type.State("isFiring", &VMagWeapon::isFiring);
    type.State("isSuper", &VMagWeapon::isSuper);
}

void VMagWeapon::Initialize(int weaponStartLevel) {
    const Ref<WeaponLevelControl> loaded = WeaponLevelControl::Instance();
    // With neither table at hand, evolution and base damage keep the values they had.
    if (const Ref<WeaponLevelControl> rules = loaded ? loaded : weaponLevelControl) {
        P_WeaponEvolve = rules->GetWeaponEvolution(weaponID);
        baseAttackDamage =
            activeOnEvolve > 0 ? rules->GetSubWeaponDamage(weaponID, activeOnEvolve) : rules->GetWeaponDamage(weaponID);
    }
    // At evolution 1, guns with a threshold of 0 or 1 become active, while one with 2 is left as
    // it was.
    if (P_WeaponEvolve >= activeOnEvolve) isWeaponActive = true;
    WeaponLevelChange(weaponStartLevel);
}

void VMagWeapon::WeaponLevelChange(int desireLevel) {
    // Levels count from 1, so the holder's lowest level, 0, plays as level 1.
    weaponLevel = std::max(1, desireLevel);
    UpdateWeaponState();
}

void VMagWeapon::SetFiring(bool isActive) {
    isFiring = isActive;
    UpdateWeaponState();
}

void VMagWeapon::SetSuper(bool isActive) {
    isSuper = isActive;
    UpdateWeaponState();
}

void VMagWeapon::PlayShootingSound() {
    if (shootingSoundTimer > minShootingSoundDelay) PlayShootingSoundNow();
}

void VMagWeapon::PlayShootingSoundNow() {
    if (!shootingSound) return;
    if (const auto audioSource = Get<AudioSource>()) audioSource->PlayOneShot(shootingSound);
    shootingSoundTimer = 0;
}

int VMagWeapon::DamageAt(float damageRatio) const {
    // Rounded up, so a base of 4 at a ratio of 1.3 gives 6, not 5.
    return damageRatio == 0 ? baseAttackDamage : CeilToInt(damageRatio * static_cast<float>(baseAttackDamage));
}

}  // namespace vmag
