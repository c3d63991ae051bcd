/*
 * Spawns one weapon under the holder and drives its guns. A start picks the weapon, either the
 * armory's default or the one chosen for the run, and SwitchToNewWeapon replaces the old object
 * and brings the new guns to the holder's firing state, level and super mode. From then on, the
 * holder's own level, firing and super flags are the lasting ones, pushed to the guns and the
 * optional UI at each change. The frame step only runs down super mode.
 */
#include "game/weapons/VMagWeaponHolder.h"

#include "engine/render/ParticleSystem.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/loot/WeaponPickup.h"
#include "game/player/PlayerStats.h"
#include "game/waves/W_WaveController.h"
#include "game/weapons/VMagWeapon.h"
#include "game/weapons/VMagWeaponUI.h"

namespace vmag {
namespace {

constexpr int kArmoryLevel = 8;

}  // namespace

REGISTER_TYPE(VMagWeaponHolder);

void VMagWeaponHolder::Describe(Type<VMagWeaponHolder>& type) {
    type.Field("allWeaponObjects", &VMagWeaponHolder::allWeaponObjects).Required();
    type.Field("allWeaponPowerups", &VMagWeaponHolder::allWeaponPowerups);
    type.Field("defaultWeapon", &VMagWeaponHolder::defaultWeapon);
    type.Field("superDuration", &VMagWeaponHolder::superDuration);
    type.Field("superParticleEffects", &VMagWeaponHolder::superParticleEffects);
    type.Field("WeaponUI", &VMagWeaponHolder::WeaponUI);
    type.Field("isArmory", &VMagWeaponHolder::isArmory);
    type.Field("isFiring", &VMagWeaponHolder::isFiring);
    type.State("allWeapons", &VMagWeaponHolder::allWeapons);
    type.State("currentWeaponID", &VMagWeaponHolder::currentWeaponID);
    type.State("currentLevel", &VMagWeaponHolder::currentLevel);
    type.State("levelsFromWave", &VMagWeaponHolder::levelsFromWave);
    type.State("isSuper", &VMagWeaponHolder::isSuper);
    type.Operation("ChangeWeaponLevel", &VMagWeaponHolder::ChangeWeaponLevel);
    type.Operation("AddToWeaponLevel", &VMagWeaponHolder::AddToWeaponLevel);
    type.Operation("SetWeaponLevel", &VMagWeaponHolder::SetWeaponLevel);
    type.Operation("SetSuper", &VMagWeaponHolder::SetSuper);
    type.Operation("SetFiring", &VMagWeaponHolder::SetFiring);
    type.Operation("EnableAllWeapons", &VMagWeaponHolder::EnableAllWeapons);
    type.Operation("DisableAllWeapons", &VMagWeaponHolder::DisableAllWeapons);
    type.Operation("ClearAllWeapons", &VMagWeaponHolder::ClearAllWeapons);
    // The cast chooses the overload that takes an id, as the name alone is ambiguous.
    type.Operation("SwitchToNewWeapon",
                   static_cast<void (VMagWeaponHolder::*)(int)>(&VMagWeaponHolder::SwitchToNewWeapon));
    type.Rule(&VMagWeaponHolder::Check);
}

void VMagWeaponHolder::Check(Problems& problems) const {
    for (int id = 0; id < Count(allWeaponObjects); ++id) {
        if (!allWeaponObjects[id]) continue;
        for (const auto& gun : allWeaponObjects[id]->GetAllInChildren<VMagWeapon>()) {
            // A gun looks up its evolution and damage by its own id, so one that differs from its
            // place in the list would read another weapon's numbers.
            if (gun->weaponID == id) continue;
            problems.push_back(fmt::format("the gun {} of weapon {} has another weaponID", gun->Owner().name, id));
        }
    }
}

void VMagWeaponHolder::OnStart() {
    if (!isArmory) {
        TakeStartWeapon();
    } else if (!m_weapon) {
        // Skipped when a weapon was already spawned before the start, so that the earlier choice
        // stands.
        SwitchToNewWeapon(defaultWeapon);
    }
    // The instance may not be set yet when this starts, so the scene is searched as well. Without
    // a controller, the per-wave count is never reset from here.
    const auto waves = W_WaveController::Instance ? W_WaveController::Instance : Find<W_WaveController>();
    if (waves) waves->OnWaveChanged.Subscribe(this, &VMagWeaponHolder::WaveChanged);
}

void VMagWeaponHolder::TakeStartWeapon() {
    const Ref<WeaponLevelControl> rules = WeaponLevelControl::Instance();
    // Without a rules table the first weapon is taken, and an id outside the list is brought back
    // into it.
    defaultWeaponID = Clamp(rules ? rules->GetOneUseSpawnWeapon() : 0, 0, Count(allWeaponObjects) - 1);
    defaultWeapon = allWeaponObjects.at(defaultWeaponID);
    SwitchToNewWeapon(defaultWeapon);

    const auto player = Owner().GetInParents<PlayerStats>();
    // The visuals are optional: with no player above the holder or no pickup for this id, the
    // weapon is still in place and only the core's look stays unchanged.
    if (!player || !HasIndex(allWeaponPowerups, defaultWeaponID)) return;
    const WeaponPickup& pickup = *allWeaponPowerups[defaultWeaponID];
    player->UpdateCoreVisuals(pickup.coreSprite, pickup.coreSize, pickup.coreRotation);
}

void VMagWeaponHolder::SwitchToNewWeapon(int weaponID) {
    SwitchToNewWeapon(AtClamped(allWeaponObjects, weaponID));
}

void VMagWeaponHolder::SwitchToNewWeapon(Ref<Object> weaponTemplate) {
    // Tested before the clearing, so a missing template leaves the current weapon as it is.
    if (!weaponTemplate) return;
    ClearAllWeapons();
    if (isArmory) currentLevel = kArmoryLevel;

    m_weapon = Spawn(*weaponTemplate, Position(), Owner().Rotation(), Owner());
    allWeapons = m_weapon->GetAllInChildren<VMagWeapon>();
    for (const auto& gun : allWeapons) {
        // Set directly and before Initialize, which ends in UpdateWeaponState and reads the flag
        // there. A laser would otherwise show its beams while the holder is not firing.
        gun->isFiring = isFiring;
        gun->Initialize(currentLevel);
    }
    if (!allWeapons.empty()) currentWeaponID = allWeapons.front()->weaponID;
    // New guns start out of super mode, so a switch halfway through has to apply it again. The
    // timer is untouched, and the new weapon gets only the time that was left.
    if (isSuper) SetSuper(true);
    if (WeaponUI) WeaponUI->UpdateWeaponType(currentWeaponID);
}

void VMagWeaponHolder::ChangeWeaponLevel(int changeAmount) {
    // Adds the change as asked, before the clamp: at level 8 of 8, one more raises this count but
    // not the level.
    levelsFromWave += changeAmount;
    // Read from the first gun, which sets it to the length of its level table whenever it picks an
    // entry.
    if (!allWeapons.empty()) maxLevel = allWeapons.front()->weaponMaxLevel;
    SetWeaponLevel(currentLevel + changeAmount, false);
}

void VMagWeaponHolder::SetWeaponLevel(int toLevel, bool reduceByOne) {
    // A call with 5 and reduceByOne gives level 4. The result stays between 0 and maxLevel.
    currentLevel = Clamp(reduceByOne ? toLevel - 1 : toLevel, 0, maxLevel);
    for (const auto& gun : allWeapons) gun->WeaponLevelChange(currentLevel);
    if (WeaponUI) WeaponUI->UpdateLevelUI(currentLevel);
}

void VMagWeaponHolder::SetSuper(bool isActive) {
    isSuper = isActive;
    if (isActive && WeaponUI) WeaponUI->SetSuperUIActive(currentWeaponID);
    for (const auto& particles : superParticleEffects) {
        if (isActive) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
    for (const auto& gun : allWeapons) gun->SetSuper(isActive);
}

void VMagWeaponHolder::SuperDurationCheck() {
    // The timer stands still while the guns are silent, so a pause in firing costs no super time.
    if (!isSuper || !isFiring) return;
    if (WeaponUI) WeaponUI->UpdateSuperUI(Ratio(superTimer, superDuration));
    superTimer += Clock::Delta();
    if (superTimer <= superDuration) return;
    // SetSuper does not touch the timer, so it is reset here for the next super mode to get its
    // full duration.
    SetSuper(false);
    superTimer = 0;
    if (WeaponUI) WeaponUI->SetSuperUIInactive();
}

void VMagWeaponHolder::SetFiring(bool active) {
    isFiring = active;
    for (const auto& gun : allWeapons) {
        // Guns already in the wanted state are skipped, which spares them a needless
        // UpdateWeaponState.
        if (gun->isFiring != active) gun->SetFiring(active);
    }
}

void VMagWeaponHolder::EnableAllWeapons() {
    for (const auto& gun : allWeapons) gun->Owner().SetActive(true);
}

void VMagWeaponHolder::DisableAllWeapons() {
    Log::Info("Disabling Weapons");
    // Switches off the guns' objects and leaves their firing flags and the holder's alone, so
    // EnableAllWeapons brings them back as they were.
    for (const auto& gun : allWeapons) gun->Owner().SetActive(false);
}

void VMagWeaponHolder::ClearAllWeapons() {
    // The reference is emptied in the same step, so that OnStart and later calls do not take the
    // destroyed weapon for a current one.
    Destroy(std::exchange(m_weapon, nullptr));
    allWeapons.clear();
}

}  // namespace vmag
