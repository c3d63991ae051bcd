#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class Animator;
class DamageArea;
class IRunnerEnemy;
class ProjectileSet;
class SoundCue;

struct EnemyWeaponRecoil {
    bool useRecoil = false;

    static void Describe(Type<EnemyWeaponRecoil>& type);
};

struct EnemyWeaponAttributes {
    float damage = 0;
    // In a cycle, the seconds of cool-down; while switched on by SetFiring, shots a second.
    float fireRate = 0;
    float chargeTime = 0;
    EnemyWeaponRecoil recoil;

    static void Describe(Type<EnemyWeaponAttributes>& type);
};

// An enemy's gun. A cycle turns the enemy to the machine, charges, fires and cools down.
class EnemyWeapon : public Component {
public:
    Ref<IRunnerEnemy> enemy;
    Ref<Animator> enemyAnimator;
    EnemyWeaponAttributes weaponAttributes;
    Ref<SoundCue> shootingSound;
    float minShootingSoundDelay = 0.04f;
    PoolTag<EffectPooler> chargeEffectTag;
    bool trackPlayer = false;
    float trackDuration = 0;
    // Degrees a second.
    float trackLerpSpeed = 0;
    float trackSettleDuration = 0;

    bool isCharging = false;
    bool isReadyToFire = true;
    bool isTracking = false;

    void FireCycle();
    // Switches steady fire on or off. A death shot leaves at once.
    void SetFiring(bool value, bool isDeathFire);
    void ResetWeapon();

    static void Describe(Type<EnemyWeapon>& type);

protected:
    // Does nothing without a machine to aim at.
    void TrackCycle();
    Routine ChargeAndFire();
    void PlayShotSound();
    void OnDisable() override { SetFiring(false, false); }

private:
    virtual Routine Cycle();
    virtual void Fire() = 0;
    virtual void StartChargeEffect() = 0;
    virtual void EndChargeEffect() = 0;
    virtual void EndFireEffect() {}

    void OnFrame() override;
    void Check(Problems& problems) const;
    Routine Track();
    void Discharge();
    void StartRecoil();

    float shootingSoundTimer = 0;
    float shootTimer = 0;
    bool m_switchedOn = false;
};

// Fires one shot of its set from each shooting point.
class EnemyProjectileWeapon : public EnemyWeapon {
public:
    Ref<ProjectileSet> projectileSet;
    std::vector<Ref<Object>> shootingPoints;

    static void Describe(Type<EnemyProjectileWeapon>& type);

private:
    void Fire() override;
    void StartChargeEffect() override;
    void EndChargeEffect() override;

    Ref<Object> chargingEffect;
};

// Holds a beam of damage areas. Its damage is per second.
class EnemyLaserWeapon : public EnemyWeapon {
public:
    // Seconds between ticks.
    float damageRate = 0;
    float fireDuration = 0;
    std::vector<Ref<Object>> laserChargeObjs;
    std::vector<Ref<DamageArea>> laserFiringAreas;
    std::vector<Ref<Object>> laserEndObjs;

    static void Describe(Type<EnemyLaserWeapon>& type);

private:
    Routine Cycle() override;
    void Fire() override;
    void StartChargeEffect() override;
    void EndChargeEffect() override;
    void EndFireEffect() override;
    void OnDisable() override;
    Routine HoldAim();
};

}  // namespace vmag
