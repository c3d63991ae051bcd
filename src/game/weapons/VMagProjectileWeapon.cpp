/*
 * Fires pooled projectiles from the muzzles of the current level at a set interval. Each frame of
 * shooting adds to a shared timer, and ShootDelayCheck decides when ShootFire may run; both are
 * virtual, so the gatling gun changes the rhythm and the volley while keeping the frame loop. The
 * gatling gun counts its volleys and rests once the count reaches its limit.
 */
#include "game/weapons/VMagProjectileWeapon.h"

#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectile.h"

namespace vmag {

REGISTER_TYPE(VMagProjectileWeapon);
REGISTER_TYPE(VMagGatlingWeapon);

void VMagProjectileWeapon::LevelInfo::Describe(Type<LevelInfo>& type) {
    type.Field("damageRatio", &VMagProjectileWeapon::LevelInfo::damageRatio);
    type.Field("shootingPoints", &VMagProjectileWeapon::LevelInfo::shootingPoints);
    type.Field("shootDelay", &VMagProjectileWeapon::LevelInfo::shootDelay);
}

void VMagProjectileWeapon::Describe(Type<VMagProjectileWeapon>& type) {
    type.Base<VMagWeapon>();
    type.Field("defaultShootDelay", &VMagProjectileWeapon::defaultShootDelay);
    type.Field("defaultProjectileName", &VMagProjectileWeapon::defaultProjectileName).Required();
    type.Field("levelInfos", &VMagProjectileWeapon::levelInfos);
    type.Field("superWeapons", &VMagProjectileWeapon::superWeapons);
}

void VMagProjectileWeapon::UpdateWeaponState() {
    currentActiveLevel = PickLevel(levelInfos, superWeapons);
}

void VMagProjectileWeapon::OnFrame() {
    // The base advances the sound timer, and does so while the gun is silent too. Without this
    // call PlayShootingSound would never find its delay elapsed.
    VMagWeapon::OnFrame();
    if (!IsShooting()) return;
    shootTimer += Clock::Delta();
    ShootDelayCheck();
}

void VMagProjectileWeapon::ShootDelayCheck() {
    if (shootTimer <= (currentActiveLevel.shootDelay == 0 ? defaultShootDelay : currentActiveLevel.shootDelay)) return;
    ShootFire();
    // Starts from zero instead of keeping the excess, so at most one ShootFire runs in a frame.
    shootTimer = 0;
}

void VMagProjectileWeapon::ShootFire() {
    for (const Ref<Object>& muzzle : currentActiveLevel.shootingPoints) FireFrom(*muzzle);
    PlayShootingSound();
}

// A muzzle's y axis stands upright on the play plane, so a turn about it stays in the plane.
void VMagProjectileWeapon::FireFrom(const Object& muzzle, float degreesOff) {
    PlayerProjectile::Fire(EffectPooler::SharedInstance, defaultProjectileName, muzzle.Position(),
                           muzzle.Rotation() * FromEuler(0, degreesOff, 0), DamageAt(currentActiveLevel.damageRatio),
                           isSuper);
}

void VMagGatlingWeapon::Describe(Type<VMagGatlingWeapon>& type) {
    type.Base<VMagProjectileWeapon>();
    type.Field("isUsingSpread", &VMagGatlingWeapon::isUsingSpread);
    type.Field("spreadMaxAngle", &VMagGatlingWeapon::spreadMaxAngle);
    type.Field("pulseDelay", &VMagGatlingWeapon::pulseDelay);
    type.Field("maxProjectileShootAtSameTime", &VMagGatlingWeapon::maxProjectileShootAtSameTime);
}

void VMagGatlingWeapon::ShootDelayCheck() {
    // Still within the pulse: the base check keeps the usual delay, and its virtual call lands in
    // the gatling gun's own ShootFire.
    if (projectileCount < maxProjectileShootAtSameTime) {
        VMagProjectileWeapon::ShootDelayCheck();
        return;
    }
    // The base timer goes on growing during the rest. After a rest of 0.5 with a shot delay of
    // 0.15, the next pulse thus opens on the following frame of shooting.
    pulseTimer += Clock::Delta();
    if (pulseTimer <= pulseDelay) return;
    pulseTimer = 0;
    projectileCount = 0;
}

void VMagGatlingWeapon::ShootFire() {
    const int volleys = Random::Range(1, maxProjectileShootAtSameTime + 1);
    // Counts volleys, not projectiles, whatever the number of muzzles. The limit can be overshot:
    // with a maximum of 3, a count of 2 and 2 more volleys give 4, and the rest begins.
    projectileCount += volleys;
    for (const Ref<Object>& muzzle : currentActiveLevel.shootingPoints) {
        // Each further shot strays on from where the last one went.
        float degreesOff = 0;
        for (int i = 0; i < volleys; ++i) {
            if (isUsingSpread) degreesOff += Random::Range(-spreadMaxAngle, spreadMaxAngle);
            FireFrom(*muzzle, degreesOff);
        }
    }
    PlayShootingSound();
}

}  // namespace vmag
