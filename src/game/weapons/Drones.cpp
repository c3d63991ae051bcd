/*
 * Flies drones beside a tracking point and fires their guns. DroneManager holds the shared flight
 * settings, which each DroneMovement reads every frame to ease towards its own side.
 * VMagDroneWeapon is independent of that movement and shoots from the points of its one firing
 * level.
 */
#include "game/weapons/Drones.h"

#include "engine/animation/Animator.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectile.h"

namespace vmag {

REGISTER_TYPE(DroneManager);
REGISTER_TYPE(DroneMovement);
REGISTER_TYPE(VMagDroneWeapon);

void DroneManager::Describe(Type<DroneManager>& type) {
    type.Field("droneTrackingPoint", &DroneManager::droneTrackingPoint).Required();
    type.Field("droneOffset", &DroneManager::droneOffset);
    type.Field("droneLerpSpeed", &DroneManager::droneLerpSpeed);
    type.Field("droneLeanThreshold", &DroneManager::droneLeanThreshold);
}

void DroneMovement::Describe(Type<DroneMovement>& type) {
    type.Field("droneAnimator", &DroneMovement::droneAnimator);
    type.Field("droneSide", &DroneMovement::droneSide);
    type.Field("droneManager", &DroneMovement::droneManager);
}

void DroneMovement::OnStart() {
    // A manager set in the scene wins over the search.
    if (!droneManager) droneManager = Find<DroneManager>();
}

void DroneMovement::OnFrame() {
    if (!droneManager || !droneManager->droneTrackingPoint) return;
    const DroneManager& manager = *droneManager;
    const float side = droneSide == droneSideEnum::Right ? 1 : -1;
    const Vec3 wanted =
        manager.droneTrackingPoint->Position() + Vec3(side * manager.droneOffset.x, manager.droneOffset.y, 0);
    // Covers a share of the remaining distance each frame, so the drone slows as it arrives: a
    // speed of 5 and a frame of 0.02 seconds close a tenth of the gap.
    SetPosition(Lerp(Position(), wanted, Clock::Delta() * manager.droneLerpSpeed));
    // Measured after the move, from the gap that is left. A drone 0.5 to the right of its place,
    // with a threshold of 2, leans by 0.25; to the left, the sign turns.
    if (droneAnimator) droneAnimator->SetFloat("Lean", Ratio(Position().x - wanted.x, manager.droneLeanThreshold));
}

void VMagDroneWeapon::Describe(Type<VMagDroneWeapon>& type) {
    type.Base<VMagProjectileWeapon>();
    type.Field("BaseFiringLevel", &VMagDroneWeapon::BaseFiringLevel).Required();
}

void VMagDroneWeapon::OnStart() {
    Log::Info("Initializing the drones from start. Will need to find a better place for this.");
    Initialize(0);
}

// ShootFire reads its muzzles and damage from currentActiveLevel, so this has to run before the
// first shot.
void VMagDroneWeapon::Initialize(int weaponStartLevel) {
    currentActiveLevel = BaseFiringLevel;
    WeaponLevelChange(weaponStartLevel);
}

void VMagDroneWeapon::ShootFire() {
    for (const Ref<Object>& muzzle : currentActiveLevel.shootingPoints) {
        PlayerProjectile::Fire(PlayerPooler::SharedInstance, defaultProjectileName, muzzle->Position(),
                               muzzle->Rotation(), DamageAt(currentActiveLevel.damageRatio));
    }
    // One sound for the whole volley, however many muzzles fired.
    PlayShootingSoundNow();
}

}  // namespace vmag
