/*
 * Spawns the first weapon template as a child of the holder and keeps its guns in step with the
 * holder's own health reference, stats, modifiers and firing flag. The holder's copies are the
 * lasting ones: each setter stores or reads them and then passes them to the current guns, so a
 * respawned weapon starts from the same state.
 */
#include "game/weapons/VMagIntraWeaponHolder.h"

#include "game/run/Health.h"
#include "game/weapons/VMagIntraWeapon2.h"

namespace vmag {

REGISTER_TYPE(VMagIntraWeaponHolder);

void VMagIntraWeaponHolder::Describe(Type<VMagIntraWeaponHolder>& type) {
    type.Field("playerHealth", &VMagIntraWeaponHolder::playerHealth);
    type.Field("weaponAttributes", &VMagIntraWeaponHolder::weaponAttributes);
    type.Field("modifierList", &VMagIntraWeaponHolder::modifierList);
    type.Field("allWeaponTemplates", &VMagIntraWeaponHolder::allWeaponTemplates).Required();
    type.Field("isFiring", &VMagIntraWeaponHolder::isFiring);
    type.State("currentWeaponID", &VMagIntraWeaponHolder::currentWeaponID);
    type.State("allWeapons", &VMagIntraWeaponHolder::allWeapons);
    type.Operation("SpawnDefaultWeapon", &VMagIntraWeaponHolder::SpawnDefaultWeapon);
    type.Operation("SetFire", &VMagIntraWeaponHolder::SetFire);
    type.Operation("UpdateProjectileBehavior", &VMagIntraWeaponHolder::UpdateProjectileBehavior);
    type.Operation("ClearAllWeapons", &VMagIntraWeaponHolder::ClearAllWeapons);
}

void VMagIntraWeaponHolder::OnStart() {
    // Must come before the spawn, which hands this reference to the new guns.
    if (!playerHealth) playerHealth = Owner().GetInParents<Health>();
    SpawnDefaultWeapon();
}

void VMagIntraWeaponHolder::SpawnDefaultWeapon() {
    // Clearing first lets this run again during play without leaving two weapons under the holder.
    ClearAllWeapons();
    m_weapon = Spawn(*allWeaponTemplates.at(0), Position(), Owner().Rotation(), Owner());
    allWeapons = m_weapon->GetAllInChildren<VMagIntraWeapon2>();
    for (const auto& gun : allWeapons) gun->playerHealth = playerHealth;
    // The argument is the member itself, so the assignment inside changes nothing and the call
    // serves to hand the stats to the new guns.
    UpdateWeaponStat(weaponAttributes);
    UpdateProjectileBehavior();
    SetFire(isFiring);
    if (!allWeapons.empty()) currentWeaponID = allWeapons.front()->weaponID;
}

void VMagIntraWeaponHolder::UpdateWeaponStat(const VMagIntraWeaponAttributes& newWeaponAttributes) {
    weaponAttributes = newWeaponAttributes;
    for (const auto& gun : allWeapons) gun->UpdateWeaponAttribute(weaponAttributes);
}

void VMagIntraWeaponHolder::UpdateProjectileBehavior() {
    for (const auto& gun : allWeapons) gun->UpdateProjectileBehavior(modifierList);
}

void VMagIntraWeaponHolder::SetFire(bool active) {
    isFiring = active;
    for (const auto& gun : allWeapons) gun->isFiring = active;
}

void VMagIntraWeaponHolder::ClearAllWeapons() {
    // The guns were found among this object's children, so the list has to be emptied along with
    // it.
    Destroy(std::exchange(m_weapon, nullptr));
    allWeapons.clear();
}

}  // namespace vmag
