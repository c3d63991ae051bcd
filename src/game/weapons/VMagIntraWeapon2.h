#pragma once

#include "engine/scene/Component.h"
#include "game/projectiles/ModiferList.h"
#include "game/weapons/VMagIntraWeaponAttributes.h"

namespace vmag {

class Health;
class ParticleSystem;
class ProjectileSet;
class SoundCue;

// A gun whose rate and damage follow the run's cards and, through fury and rage, the machine's health.
class VMagIntraWeapon2 : public Component {
public:
    int weaponID = 0;
    // Seconds between bursts, before any bonus.
    float baseShootDelay = 0.5f;
    Ref<SoundCue> shootingSound;
    float minShootingSoundDelay = 0.04f;

    Ref<Health> playerHealth;
    VMagIntraWeaponAttributes weaponAttributes;
    ModiferList modifierList;
    bool isFiring = true;
    float shootDelay = 0;
    int frontShotDamage = 0;
    int diagonalShotDamage = 0;

    void UpdateWeaponAttribute(const VMagIntraWeaponAttributes& newAttributes);
    void UpdateProjectileBehavior(const ModiferList& newProjectileModifiers);
    void ApplyFuryRage();
    void PlayShootingSound();
    // One volley.
    virtual void ShootFire() = 0;

    static void Describe(Type<VMagIntraWeapon2>& type);

protected:
    void OnFrame() override;

private:
    float shootingSoundTimer = 0;
};

// The in-run gun: bursts of volleys, each a group of front shots and a group of diagonal ones.
class VMagIntraProjectileWeapon2 : public VMagIntraWeapon2 {
public:
    struct ProjectileLevel {
        std::vector<Ref<Object>> shootPoints;

        static void Describe(Type<ProjectileLevel>& type);
    };

    Ref<ProjectileSet> projectileSet;
    // By shot level, from 0. A level beyond the list fires the last entry.
    std::vector<ProjectileLevel> frontShootingPoints;
    std::vector<ProjectileLevel> diagonalShootingPoints;
    float burstFireDelay = 0.03f;
    bool useMuzzleFlash = false;
    Ref<ParticleSystem> muzzleFlashParticle;

    void ShootFire() override;
    void SpawnProjectiles(const std::vector<Ref<Object>>& points, int damage);
    void PlayMuzzleFlash();

    static void Describe(Type<VMagIntraProjectileWeapon2>& type);

private:
    void OnFrame() override;
    void ShootDelayCheck();
    Routine ShootFireBurst();
    void FireGroup(const std::vector<ProjectileLevel>& levels, float level, int damage);

    float shootTimer = 0;
};

}  // namespace vmag
