#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class DamageArea;
class IRunnerEnemy;
class ProjectileSet;

// A gun or laser of an IRunnerEnemyWaveBehaviour. Its vectors are ranges of seconds.
struct IRunnerEnemyWeapon {
    bool Enabled = true;
    Vec2 InitialShootDelay{0, 1};
    float ChargeTime = 0.1f;
    // The rest between one turn and this weapon's next.
    Vec2 MinMaxFireRate{1, 1};
    bool StopRotationWhenFiring = false;
    bool HasRecoil = false;
    float RecoilAmount = 0;
    float RecoilDuration = 0;

    Ref<ProjectileSet> projectileSet;
    std::vector<Ref<Object>> ShootingPoints;
    // Shots ignore how their point is turned.
    bool StaticRotation = false;
    int BurstAmount = 1;
    float BurstDelay = 0.1f;

    bool isLaser = false;
    float laserShootDuration = 0;
    Ref<DamageArea> damageArea;
    // The charge, the beam and its afterglow.
    std::vector<Ref<Object>> laserObjects;
    int laserDamageAmount = 10;
    float laserDamageTick = 0.5f;

    float fireDelay = 2;
    bool hasFired = false;

    static void Describe(Type<IRunnerEnemyWeapon>& type);
};

// Fires an enemy's own weapons in turn, without attack tokens; keeps it facing the machine; and makes its death hurt.
class IRunnerEnemyWaveBehaviour : public Component {
public:
    // The object's own and its first child, unless set.
    Ref<IRunnerEnemy> enemyScript;
    Ref<Object> spriteTransform;
    bool FacePlayer = false;
    float TurnSpeed = 1;

    bool ShootAtPlayer = false;
    // The weapons then fire only when FireProjectiles is started from outside.
    bool PatternControlled = false;
    std::vector<IRunnerEnemyWeapon> Weapons;

    // The blast reaches the machine only when it also catches another enemy.
    bool ExplodeOnDeath = false;
    PoolTag<EffectPooler> ExplosionTag;
    float ExplosionRadius = 0;
    int ExplosionDamage = 0;
    int ExplosionDamagePlayer = 10;
    bool ProjectilesOnDeath = false;
    Ref<ProjectileSet> deathProjectileSet;
    std::vector<Ref<Object>> DeathShootingPoints;
    bool CamShakeOnDeath = false;

    bool IsActive = false;
    // Of the running recoil, for an animation or a binding to show.
    float recoilAmount = 0;

    // One turn of one of `Weapons`: its charge and its fire.
    Routine FireProjectiles(int weaponIndex);
    void StartRecoil(float amount, float duration);
    // Stops firing and turning for the rest of this life.
    void Disable();

    static void Describe(Type<IRunnerEnemyWaveBehaviour>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void Check(Problems& problems) const;

    Routine TakeTurns();
    Routine FireLaser(int weaponIndex);
    Routine FireBurst(int weaponIndex);
    void OnDeath();
    void OnDeathExplosion();
    void OnDeathProjectiles();
    void OnDeathCameraShake();

    Ref<Object> chargingEffect;
    Vec3 lerpedDirection = kZero;
    float recoilTimer = 0;
    bool stopRotation = false;
};

}  // namespace vmag
