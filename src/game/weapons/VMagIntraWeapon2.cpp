/*
 * Turns a gun's attributes and the player's lost health into a firing delay and damage, and fires
 * bursts with them. The base class refreshes these values every frame, and the projectile class
 * then runs its shot timer against them. Each burst is a routine of volleys, and each volley fires
 * the front and the diagonal group through the same projectile set.
 */
#include "game/weapons/VMagIntraWeapon2.h"

#include "engine/render/ParticleSystem.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/run/Health.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

REGISTER_TYPE(VMagIntraProjectileWeapon2);

void VMagIntraWeapon2::Describe(Type<VMagIntraWeapon2>& type) {
    type.Field("weaponID", &VMagIntraWeapon2::weaponID);
    type.Field("baseShootDelay", &VMagIntraWeapon2::baseShootDelay);
    type.Field("shootingSound", &VMagIntraWeapon2::shootingSound);
    type.Field("minShootingSoundDelay", &VMagIntraWeapon2::minShootingSoundDelay);
    type.State("isFiring", &VMagIntraWeapon2::isFiring);
    type.State("shootDelay", &VMagIntraWeapon2::shootDelay);
    type.State("frontShotDamage", &VMagIntraWeapon2::frontShotDamage);
    type.State("diagonalShotDamage", &VMagIntraWeapon2::diagonalShotDamage);
}

void VMagIntraWeapon2::UpdateWeaponAttribute(const VMagIntraWeaponAttributes& newAttributes) {
    weaponAttributes = newAttributes;
    // Brings the delay and damage in line at once, without waiting for the next frame.
    ApplyFuryRage();
}

void VMagIntraWeapon2::UpdateProjectileBehavior(const ModiferList& newProjectileModifiers) {
    modifierList.ApplyModifier(newProjectileModifiers);
}

void VMagIntraWeapon2::OnFrame() {
    shootingSoundTimer += Clock::Delta();
    // Health can change at any time, so the values that depend on it are worked out anew each
    // frame.
    ApplyFuryRage();
}

void VMagIntraWeapon2::ApplyFuryRage() {
    const VMagIntraWeaponAttributes& stats = weaponAttributes;
    // A gun without playerHealth counts as being at full health, so fury and rage add nothing.
    const float healthRatio = playerHealth ? Ratio(playerHealth->currentHealth, playerHealth->maxHealth, 1) : 1;
    const float missing = healthRatio >= 0 ? 1 - healthRatio : 0;

    // Fury enlarges the bonus, so it does nothing for a gun that has none.
    const float speedBonus = stats.attackSpeed * (1 + std::max(stats.furyLevel, 0.f) * missing / 100);
    // With an attackSpeed of 50, a furyLevel of 100 and half the health gone, the bonus is 75
    // percent, and a base delay of 0.7 seconds becomes 0.4.
    shootDelay = Ratio(baseShootDelay, 1 + speedBonus / 100, baseShootDelay);

    // Rage raises the damage itself, not a bonus. With a rageLevel of 40, half the health gone and
    // a base of 10, this is 12; a front share of 80 percent makes 9.6, which is rounded up to 10.
    const float damage = (1 + missing * std::max(stats.rageLevel, 0.f) / 100) * stats.baseDamge;
    frontShotDamage = CeilToInt(damage * stats.frontDamage / 100);
    diagonalShotDamage = CeilToInt(damage * stats.diagonalDamage / 100);
}

void VMagIntraWeapon2::PlayShootingSound() {
    // Volleys that follow too soon stay silent. The timer restarts only when a sound plays, so
    // silent volleys do not put off the next sound.
    if (!shootingSound || shootingSoundTimer <= minShootingSoundDelay) return;
    PlaySound(shootingSound, Position());
    shootingSoundTimer = 0;
}

void VMagIntraProjectileWeapon2::ProjectileLevel::Describe(Type<ProjectileLevel>& type) {
    type.Field("shootPoints", &VMagIntraProjectileWeapon2::ProjectileLevel::shootPoints);
}

void VMagIntraProjectileWeapon2::Describe(Type<VMagIntraProjectileWeapon2>& type) {
    type.Base<VMagIntraWeapon2>();
    type.Field("projectileSet", &VMagIntraProjectileWeapon2::projectileSet).Required();
    type.Field("frontShootingPoints", &VMagIntraProjectileWeapon2::frontShootingPoints).Required();
    type.Field("diagonalShootingPoints", &VMagIntraProjectileWeapon2::diagonalShootingPoints);
    type.Field("burstFireDelay", &VMagIntraProjectileWeapon2::burstFireDelay);
    type.Field("useMuzzleFlash", &VMagIntraProjectileWeapon2::useMuzzleFlash);
    type.Field("muzzleFlashParticle", &VMagIntraProjectileWeapon2::muzzleFlashParticle);
    type.Operation("ShootFire", &VMagIntraProjectileWeapon2::ShootFire);
}

void VMagIntraProjectileWeapon2::OnFrame() {
    // The base goes first, so that the shot timer is compared with this frame's delay.
    VMagIntraWeapon2::OnFrame();
    ShootDelayCheck();
}

void VMagIntraProjectileWeapon2::ShootDelayCheck() {
    if (!isFiring) return;
    shootTimer += Clock::Delta();
    if (shootTimer <= shootDelay) return;
    // The burst runs beside the timer, so its length is not added to the delay before the next
    // one.
    Start(ShootFireBurst());
    shootTimer = 0;
}

Routine VMagIntraProjectileWeapon2::ShootFireBurst() {
    // The fraction is dropped and at least one volley is fired: 2.9 gives two, and 0 gives one.
    const int volleys = std::max(1, TruncateToInt(weaponAttributes.burstCount));
    for (int i = 0; i < volleys; ++i) {
        // The first volley leaves at once. Three volleys with a delay of 0.1 come at about 0, 0.1
        // and 0.2 seconds.
        if (i > 0) co_await Seconds(burstFireDelay);
        ShootFire();
    }
}

// Reads levels and damage at each volley, so a change in the middle of a burst affects the volleys
// still to come.
void VMagIntraProjectileWeapon2::ShootFire() {
    FireGroup(frontShootingPoints, weaponAttributes.frontShotLevel, frontShotDamage);
    FireGroup(diagonalShootingPoints, weaponAttributes.diagonalShotLevel, diagonalShotDamage);
    PlayShootingSound();
    PlayMuzzleFlash();
}

void VMagIntraProjectileWeapon2::FireGroup(const std::vector<ProjectileLevel>& levels, float level, int damage) {
    // A group without levels fires nothing, which makes the diagonal points optional. The level
    // loses its fraction and is kept within the list: of three entries, 1.7 picks the second and 5
    // the last.
    if (!levels.empty()) SpawnProjectiles(AtClamped(levels, TruncateToInt(level)).shootPoints, damage);
}

void VMagIntraProjectileWeapon2::SpawnProjectiles(const std::vector<Ref<Object>>& points, int damage) {
    projectileSet->Modifiers().ApplyModifier(modifierList);
    // Both groups share this set and differ in damage, so it is written anew before each group
    // fires.
    projectileSet->damage = static_cast<float>(damage);
    for (const Ref<Object>& point : points) {
        // Each projectile rolls for itself, so one volley can mix critical and normal hits. A
        // chance of 25 makes about one in four critical.
        const bool isCrit = Random::Range(0.f, 100.f) < weaponAttributes.critChance;
        // The attribute is a percentage and goes on as a factor: 150 becomes 1.5.
        Projectile::Fire(projectileSet, point->Position(), point->Rotation(), isCrit,
                         weaponAttributes.critDamage / 100);
    }
}

void VMagIntraProjectileWeapon2::PlayMuzzleFlash() {
    if (useMuzzleFlash && muzzleFlashParticle) muzzleFlashParticle->Play();
}

}  // namespace vmag
