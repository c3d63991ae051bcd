/*
 * Runs an enemy's attack for one life, from being enabled to being disabled. Enabling resets the
 * state of that life and may start TakeTurns, which waits for the intro and then gives the enabled
 * weapons their turns through FireProjectiles; that charges and hands over to FireLaser or
 * FireBurst. These routines share stopRotation with OnFrame, which turns the sprite while it is
 * false. Disabling sets off the death effects if the player made the kill, and then Disable stops
 * the routines and clears away what they left on.
 */
#include "game/enemies/IRunnerEnemyWaveBehaviour.h"

#include "game/enemies/Combat.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/run/GameManager.h"
#include "game/waves/P_Pattern.h"
#include "game/waves/P_ScenePattern.h"
#include "packages/sound/SoundCue.h"

namespace vmag {
namespace {

// Indices into a weapon's laserObjects, so the order here must match the order in which that list
// is filled. The last one is the length that Check asks for.
enum LaserObject { kCharge, kBeam, kAfterglow, kLaserObjectCount };

float Draw(Vec2 range) {
    return Random::Range(range.x, range.y);
}

}  // namespace

REGISTER_TYPE(IRunnerEnemyWaveBehaviour);

void IRunnerEnemyWeapon::Describe(Type<IRunnerEnemyWeapon>& type) {
    using Self = IRunnerEnemyWeapon;
    type.Field("Enabled", &Self::Enabled);
    type.Field("InitialShootDelay", &Self::InitialShootDelay);
    type.Field("ChargeTime", &Self::ChargeTime);
    type.Field("MinMaxFireRate", &Self::MinMaxFireRate);
    type.Field("StopRotationWhenFiring", &Self::StopRotationWhenFiring);
    type.Field("HasRecoil", &Self::HasRecoil);
    type.Field("RecoilAmount", &Self::RecoilAmount);
    type.Field("RecoilDuration", &Self::RecoilDuration);
    type.Field("projectileSet", &Self::projectileSet);
    type.Field("ShootingPoints", &Self::ShootingPoints);
    type.Field("StaticRotation", &Self::StaticRotation);
    type.Field("BurstAmount", &Self::BurstAmount);
    type.Field("BurstDelay", &Self::BurstDelay);
    type.Field("isLaser", &Self::isLaser);
    type.Field("laserShootDuration", &Self::laserShootDuration);
    type.Field("damageArea", &Self::damageArea);
    type.Field("laserObjects", &Self::laserObjects);
    type.Field("laserDamageAmount", &Self::laserDamageAmount);
    type.Field("laserDamageTick", &Self::laserDamageTick);
}

void IRunnerEnemyWaveBehaviour::Describe(Type<IRunnerEnemyWaveBehaviour>& type) {
    using Self = IRunnerEnemyWaveBehaviour;
    type.Field("enemyScript", &Self::enemyScript);
    type.Field("spriteTransform", &Self::spriteTransform);
    type.Field("FacePlayer", &Self::FacePlayer);
    type.Field("TurnSpeed", &Self::TurnSpeed);
    type.Field("ShootAtPlayer", &Self::ShootAtPlayer);
    type.Field("PatternControlled", &Self::PatternControlled);
    type.Field("Weapons", &Self::Weapons);
    type.Field("ExplodeOnDeath", &Self::ExplodeOnDeath);
    type.Field("ExplosionTag", &Self::ExplosionTag);
    type.Field("ExplosionRadius", &Self::ExplosionRadius);
    type.Field("ExplosionDamage", &Self::ExplosionDamage);
    type.Field("ExplosionDamagePlayer", &Self::ExplosionDamagePlayer);
    type.Field("ProjectilesOnDeath", &Self::ProjectilesOnDeath);
    type.Field("deathProjectileSet", &Self::deathProjectileSet);
    type.Field("DeathShootingPoints", &Self::DeathShootingPoints);
    type.Field("CamShakeOnDeath", &Self::CamShakeOnDeath);
    type.State("recoilAmount", &Self::recoilAmount);
    type.State("IsActive", &Self::IsActive);
    type.Operation("StartRecoil", &Self::StartRecoil);
    type.Operation("Disable", &Self::Disable);
    type.Rule(&Self::Check);
}

void IRunnerEnemyWaveBehaviour::Check(Problems& problems) const {
    if (!enemyScript && !Get<IRunnerEnemy>()) problems.push_back("it needs an IRunnerEnemy");
    // Disabled weapons are held to the same rules as enabled ones.
    for (const IRunnerEnemyWeapon& weapon : Weapons) {
        if (weapon.isLaser && (!weapon.damageArea || Count(weapon.laserObjects) != kLaserObjectCount)) {
            problems.push_back("a laser needs a damageArea and three laserObjects");
        }
        if (!weapon.isLaser && !weapon.projectileSet) problems.push_back("a gun needs a projectileSet");
    }
}

void IRunnerEnemyWaveBehaviour::OnWake() {
    if (!enemyScript) enemyScript = Get<IRunnerEnemy>();
    if (!spriteTransform) spriteTransform = Owner().Child(0);
}

void IRunnerEnemyWaveBehaviour::OnEnable() {
    IsActive = true;
    // A life cut off in mid-turn leaves this true, because the line that clears it was never
    // reached; the sprite would then stop turning.
    stopRotation = false;
    for (IRunnerEnemyWeapon& weapon : Weapons) weapon.hasFired = false;
    recoilTimer = recoilAmount = 0;
    lerpedDirection = kUp;
    // TakeTurns dereferences its search for an enabled weapon, so it must not start without one.
    if (ShootAtPlayer && !PatternControlled && std::ranges::any_of(Weapons, &IRunnerEnemyWeapon::Enabled)) {
        Start(TakeTurns());
    }
}

void IRunnerEnemyWaveBehaviour::OnDisable() {
    // Every disabling comes through here, so an enemy that is merely switched off must be told
    // apart from one that was killed.
    if (enemyScript && enemyScript->KilledByPlayer()) OnDeath();
    Disable();
}

void IRunnerEnemyWaveBehaviour::Disable() {
    IsActive = false;
    // A routine stopped during its charge or beam never reaches its own clean-up, so the effect
    // and the laser objects are put away here.
    StopRoutines();
    ReleaseEffect(chargingEffect);
    for (const IRunnerEnemyWeapon& weapon : Weapons) SetAllActive(weapon.laserObjects, false);
    if (FacePlayer) spriteTransform->SetLocalRotation(kNoRotation);
}

void IRunnerEnemyWaveBehaviour::OnFrame() {
    constexpr float kRecoilRecallSpeed = 2;
    if (!IsActive) return;
    // The timer drains at twice the clock's speed, so a RecoilDuration of 0.5 lasts 0.25 seconds.
    // The amount does not fade: it holds until the timer runs out and then drops to 0.
    recoilTimer -= Clock::Delta() * kRecoilRecallSpeed;
    if (recoilTimer <= 0) recoilTimer = recoilAmount = 0;
    if (FacePlayer && !stopRotation) TurnNoseToPlayer(*spriteTransform, Position(), lerpedDirection, TurnSpeed);
}

// Recoils add up in both strength and time: two of amount 3 and duration 0.2, started together,
// show 6 until the summed 0.4 has drained.
void IRunnerEnemyWaveBehaviour::StartRecoil(float amount, float duration) {
    recoilTimer += duration;
    recoilAmount += amount;
}

// A weapon's delay starts to count when its turn comes, not when it last fired; the very first
// delay is the exception. Two single-shot guns, each with a rest of 1 second and a charge of 0.1,
// therefore each fire about every 2.2 seconds.
Routine IRunnerEnemyWaveBehaviour::TakeTurns() {
    for (IRunnerEnemyWeapon& weapon : Weapons) weapon.fireDelay = Draw(weapon.InitialShootDelay);
    const float spawnTime = Clock::Time();
    while (!enemyScript->IsCompletedIntro) co_await NextFrame();
    if (const auto formation = enemyScript->ParentPattern()) co_await Seconds(formation->Pattern->ShootInitialDelay);

    // The first weapon's delay has been running all the while.
    std::ranges::find_if(Weapons, &IRunnerEnemyWeapon::Enabled)->fireDelay -= Clock::Time() - spawnTime;
    while (true) {
        for (int index = 0; index < Count(Weapons); ++index) {
            if (!Weapons[index].Enabled) continue;
            co_await Seconds(Weapons[index].fireDelay);
            co_await FireProjectiles(index);
            Weapons[index].fireDelay = Draw(Weapons[index].MinMaxFireRate);
        }
        // Without this wait, a round in which every weapon has been disabled would loop forever
        // inside one frame.
        co_await NextFrame();
    }
}

// The reference into Weapons is held across waits, so the list must not be resized during a turn.
// An index out of range throws.
Routine IRunnerEnemyWaveBehaviour::FireProjectiles(int weaponIndex) {
    IRunnerEnemyWeapon& weapon = Weapons.at(weaponIndex);
    // From its second turn on, a laser keeps following the machine while it charges.
    stopRotation = !std::exchange(weapon.hasFired, true) || !weapon.isLaser;
    if (weapon.isLaser) {
        weapon.laserObjects.at(kAfterglow)->SetActive(false);
        weapon.laserObjects.at(kCharge)->SetActive(true);
    } else {
        chargingEffect = AttachEffect(enemyScript->ShootChargingTag, Owner());
    }
    co_await Seconds(weapon.ChargeTime);

    ReleaseEffect(chargingEffect);
    SetAllActive(weapon.laserObjects, false);
    // Checked after the charge: an enemy that is off the screen by then loses the shot, but its
    // turn still ends normally.
    if (enemyScript->IsOnScreen()) {
        if (weapon.isLaser) {
            co_await FireLaser(weaponIndex);
        } else {
            co_await FireBurst(weaponIndex);
        }
    }
    stopRotation = false;
}

Routine IRunnerEnemyWaveBehaviour::FireLaser(int weaponIndex) {
    const IRunnerEnemyWeapon& weapon = Weapons[weaponIndex];
    if (weapon.HasRecoil) StartRecoil(weapon.RecoilAmount, weapon.RecoilDuration);
    // The hold that a first turn has already set is kept; on later turns the weapon's own flag
    // decides.
    stopRotation |= weapon.StopRotationWhenFiring;
    weapon.damageArea->damageAmount = weapon.laserDamageAmount;
    weapon.damageArea->damageIntervalTime = weapon.laserDamageTick;
    weapon.laserObjects[kBeam]->SetActive(true);
    co_await Seconds(weapon.laserShootDuration);
    weapon.laserObjects[kBeam]->SetActive(false);
    // The afterglow outlasts the turn. It goes out when this weapon next charges, or in Disable.
    weapon.laserObjects[kAfterglow]->SetActive(true);
}

Routine IRunnerEnemyWaveBehaviour::FireBurst(int weaponIndex) {
    const IRunnerEnemyWeapon& weapon = Weapons[weaponIndex];
    // A BurstAmount of 0 or less still fires once. The delay also follows the last volley, so
    // three volleys 0.1 apart take 0.3 seconds before the turn ends.
    for (int volley = 0; volley < std::max(1, weapon.BurstAmount); ++volley) {
        if (weapon.HasRecoil) StartRecoil(weapon.RecoilAmount, weapon.RecoilDuration);
        for (const Ref<Object>& point : weapon.ShootingPoints) {
            const Ref<Object> shot = FireShot(kShotTag, weapon.projectileSet, *point);
            if (shot && weapon.StaticRotation) shot->SetEuler({-90, 0, 0});
        }
        PlaySound(enemyScript->shootingSound, Position());
        if (weapon.BurstAmount > 1) co_await Seconds(weapon.BurstDelay);
    }
}

void IRunnerEnemyWaveBehaviour::OnDeath() {
    if (ExplodeOnDeath) OnDeathExplosion();
    if (ProjectilesOnDeath) OnDeathProjectiles();
    if (CamShakeOnDeath) OnDeathCameraShake();
}

void IRunnerEnemyWaveBehaviour::OnDeathProjectiles() {
    if (!deathProjectileSet) return;
    for (const Ref<Object>& point : DeathShootingPoints) FireShot(kDeathShotTag, deathProjectileSet, *point);
}

void IRunnerEnemyWaveBehaviour::OnDeathCameraShake() {
    GameManager::Instance->ShakeCamera(2, 0.25f);
}

void IRunnerEnemyWaveBehaviour::OnDeathExplosion() {
    PlayEffect(ExplosionTag, Position());
    if (!BlastEnemies(Position(), ExplosionRadius, ExplosionDamage)) return;
    GameManager::Instance->ShakeCamera(5, 1);
    const std::optional<Vec3> player = PlayerPosition();
    // Depth is ignored and the edge counts as inside: with a radius of 2, a machine offset by (1,
    // 1) is 1.41 away and is hurt, while one at (2, 1) is 2.24 away and is not.
    if (player && Distance(XY(*player), XY(Position())) <= ExplosionRadius) HurtPlayer(ExplosionDamagePlayer);
}

}  // namespace vmag
