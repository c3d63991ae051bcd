/*
 * Fires enemy weapons in two ways that meet in Discharge. FireCycle runs one coroutine that
 * tracks, charges, fires and cools down, and reports its end through isReadyToFire. SetFiring
 * instead switches on a timer in OnFrame that discharges again and again until it is switched off.
 * The gun and the laser supply their own shot and charge effects, and the laser its own cycle as
 * well. ResetWeapon ends both ways and makes the weapon ready again.
 */
#include "game/enemies/EnemyWeapon.h"

#include "engine/animation/Animator.h"
#include "game/enemies/Combat.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/projectiles/ProjectileSet.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

REGISTER_TYPE(EnemyProjectileWeapon);
REGISTER_TYPE(EnemyLaserWeapon);

void EnemyWeaponRecoil::Describe(Type<EnemyWeaponRecoil>& type) {
    type.Field("useRecoil", &EnemyWeaponRecoil::useRecoil).Shorthand();
}

void EnemyWeaponAttributes::Describe(Type<EnemyWeaponAttributes>& type) {
    type.Field("damage", &EnemyWeaponAttributes::damage);
    type.Field("fireRate", &EnemyWeaponAttributes::fireRate);
    type.Field("chargeTime", &EnemyWeaponAttributes::chargeTime);
    type.Field("recoil", &EnemyWeaponAttributes::recoil);
}

void EnemyWeapon::Describe(Type<EnemyWeapon>& type) {
    type.Field("enemy", &EnemyWeapon::enemy);
    type.Field("enemyAnimator", &EnemyWeapon::enemyAnimator);
    type.Field("weaponAttributes", &EnemyWeapon::weaponAttributes);
    type.Field("shootingSound", &EnemyWeapon::shootingSound);
    type.Field("minShootingSoundDelay", &EnemyWeapon::minShootingSoundDelay);
    type.Field("chargeEffectTag", &EnemyWeapon::chargeEffectTag);
    type.Field("trackPlayer", &EnemyWeapon::trackPlayer);
    type.Field("trackDuration", &EnemyWeapon::trackDuration);
    type.Field("trackLerpSpeed", &EnemyWeapon::trackLerpSpeed);
    type.Field("trackSettleDuration", &EnemyWeapon::trackSettleDuration);
    type.State("isCharging", &EnemyWeapon::isCharging);
    type.State("isReadyToFire", &EnemyWeapon::isReadyToFire);
    type.Operation("FireCycle", &EnemyWeapon::FireCycle);
    type.Rule(&EnemyWeapon::Check);
}

void EnemyWeapon::Check(Problems& problems) const {
    if (trackPlayer && !enemy) problems.push_back("a weapon that tracks needs the enemy to turn");
}

void EnemyWeapon::FireCycle() {
    // Leaves before the flag is lowered, because only a finished cycle or ResetWeapon raises it
    // again.
    if (!Owner().IsActive()) return;
    isReadyToFire = false;
    Start(Cycle());
}

Routine EnemyWeapon::Cycle() {
    // Without a machine to track, isTracking stays false and the wait below is skipped.
    if (trackPlayer) TrackCycle();
    while (isTracking) co_await NextFrame();
    co_await ChargeAndFire();
    // Here fireRate is a pause in seconds, while OnFrame takes it as shots per second. A value of
    // 2 means a pause of 2 seconds here and a shot every 0.5 seconds there.
    co_await Seconds(weaponAttributes.fireRate);
    isReadyToFire = true;
}

Routine EnemyWeapon::ChargeAndFire() {
    isCharging = true;
    StartChargeEffect();
    co_await Seconds(weaponAttributes.chargeTime);
    Discharge();
}

void EnemyWeapon::Discharge() {
    EndChargeEffect();
    isCharging = false;
    Fire();
    StartRecoil();
}

void EnemyWeapon::TrackCycle() {
    if (!PlayerPosition()) return;
    // Set before the routine starts, so that Cycle sees it as soon as this returns.
    isTracking = true;
    Start(Track());
}

Routine EnemyWeapon::Track() {
    for (float elapsed = 0; elapsed < trackDuration; elapsed += Clock::Delta()) {
        Object& body = enemy->Owner();
        // If the machine goes away during the turn, the world origin takes its place.
        const Vec2 away = XY(body.Position() - PlayerPosition().value_or(kZero));
        const Quat aimed = FromEuler(0, 0, Heading(away) - 90);
        body.SetRotation(RotateTowards(body.Rotation(), aimed, trackLerpSpeed * Clock::Delta()));
        co_await NextFrame();
    }
    // The weapon still counts as tracking while it settles, so a gun does not begin to charge
    // until this is over.
    co_await Seconds(trackSettleDuration);
    isTracking = false;
}

void EnemyWeapon::StartRecoil() {
    if (!weaponAttributes.recoil.useRecoil) return;
    if (!enemyAnimator) enemyAnimator = Owner().GetInParents<Animator>();
    if (enemyAnimator) enemyAnimator->SetTrigger("Damaged");
}

void EnemyWeapon::SetFiring(bool value, bool isDeathFire) {
    // A death shot goes off at once, with no charge or recoil, and leaves the switch and the timer
    // alone.
    if (value && isDeathFire) return Fire();
    m_switchedOn = isCharging = value;
    // The first shot comes a full interval after switching on, and the charge effect fills that
    // time. Later shots have no charge effect.
    shootTimer = 0;
    EndChargeEffect();
    if (value) {
        StartChargeEffect();
    } else {
        EndFireEffect();
    }
}

void EnemyWeapon::ResetWeapon() {
    // Stopped first, so that no pending cycle can fire after the reset.
    StopRoutines();
    // An idle weapon is left alone, since switching it off would make a laser show its afterglow.
    if (isCharging || m_switchedOn || !isReadyToFire) SetFiring(false, false);
    isReadyToFire = true;
    // A stopped Track cannot lower this itself. Left up, it would keep a gun waiting for ever if
    // the next cycle found no machine to track.
    isTracking = false;
}

void EnemyWeapon::OnFrame() {
    shootingSoundTimer += Clock::Delta();
    // Also keeps a rate of 0 out of the division below.
    if (!m_switchedOn || weaponAttributes.fireRate <= 0) return;
    shootTimer += Clock::Delta();
    if (shootTimer < 1 / weaponAttributes.fireRate) return;
    shootTimer = 0;
    Discharge();
}

void EnemyWeapon::PlayShotSound() {
    if (!shootingSound || shootingSoundTimer <= minShootingSoundDelay) return;
    PlaySound(shootingSound, Position());
    shootingSoundTimer = 0;
}

void EnemyProjectileWeapon::Describe(Type<EnemyProjectileWeapon>& type) {
    type.Base<EnemyWeapon>();
    type.Field("projectileSet", &EnemyProjectileWeapon::projectileSet).Required();
    type.Field("shootingPoints", &EnemyProjectileWeapon::shootingPoints).Required();
}

void EnemyProjectileWeapon::Fire() {
    // Written into the set itself, so anything else that holds the same set sees the change. A 0
    // keeps the set's own damage.
    if (weaponAttributes.damage != 0) projectileSet->damage = weaponAttributes.damage;
    for (const Ref<Object>& point : shootingPoints) FireShot(kShotTag, projectileSet, *point);
    PlayShotSound();
}

void EnemyProjectileWeapon::StartChargeEffect() {
    // A second start without an end would otherwise lose hold of the first effect and leave it
    // playing.
    ReleaseEffect(chargingEffect);
    chargingEffect = AttachEffect(chargeEffectTag, Owner());
}

void EnemyProjectileWeapon::EndChargeEffect() {
    ReleaseEffect(chargingEffect);
}

void EnemyLaserWeapon::Describe(Type<EnemyLaserWeapon>& type) {
    type.Base<EnemyWeapon>();
    type.Field("damageRate", &EnemyLaserWeapon::damageRate);
    type.Field("fireDuration", &EnemyLaserWeapon::fireDuration);
    type.Field("laserChargeObjs", &EnemyLaserWeapon::laserChargeObjs);
    type.Field("laserFiringAreas", &EnemyLaserWeapon::laserFiringAreas).Required();
    type.Field("laserEndObjs", &EnemyLaserWeapon::laserEndObjs);
}

// Unlike a gun, a laser charges while it is still turning.
Routine EnemyLaserWeapon::Cycle() {
    if (trackPlayer) TrackCycle();
    if (isTracking) Start(HoldAim());
    co_await ChargeAndFire();
    co_await Seconds(fireDuration);
    EndFireEffect();
    co_await Seconds(weaponAttributes.fireRate);
    isReadyToFire = true;
}

Routine EnemyLaserWeapon::HoldAim() {
    while (isTracking) co_await NextFrame();
    // Taken once the turn has settled, then set again every frame until the cycle ends, so the
    // beam holds its line even if something else turns the enemy.
    const Quat aim = enemy->Owner().Rotation();
    while (!isReadyToFire) {
        enemy->Owner().SetRotation(aim);
        co_await NextFrame();
    }
}

void EnemyLaserWeapon::Fire() {
    // The first area stands for the whole beam. If it is on, the beam is already burning, and
    // repeated discharges neither restart it nor replay the sound.
    if (laserFiringAreas.empty() || laserFiringAreas.front()->Owner().IsActiveSelf()) return;
    for (const Ref<DamageArea>& area : laserFiringAreas) {
        // The damage is per second and damageRate is the seconds between ticks. A damage of 10 at
        // a rate of 0.25 gives 2.5, rounded up to 3 a tick.
        area->damageAmount = CeilToInt(weaponAttributes.damage * damageRate);
        area->damageIntervalTime = damageRate;
        area->Owner().SetActive(true);
    }
    PlayShotSound();
}

void EnemyLaserWeapon::StartChargeEffect() {
    // Switched off here, the afterglow plays anew at the end of this beam.
    SetAllActive(laserEndObjs, false);
    SetAllActive(laserChargeObjs, true);
}

void EnemyLaserWeapon::EndChargeEffect() {
    SetAllActive(laserChargeObjs, false);
}

void EnemyLaserWeapon::EndFireEffect() {
    for (const Ref<DamageArea>& area : laserFiringAreas) area->Owner().SetActive(false);
    // The afterglow shows only if the weapon is still active, not when the beam ends because the
    // weapon was switched off.
    SetAllActive(laserEndObjs, Owner().IsActive());
}

void EnemyLaserWeapon::OnDisable() {
    EnemyWeapon::OnDisable();
    // An afterglow still showing must not reappear when the weapon is next enabled.
    SetAllActive(laserEndObjs, false);
}

}  // namespace vmag
