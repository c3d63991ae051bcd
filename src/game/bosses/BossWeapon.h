#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class AudioClip;

// A boss's weapon: it fires volleys while its holder has it switched on, and may keep turrets on the machine.
class BossWeapon : public Component {
public:
    // Those of a broken part are inactive, and stay silent.
    std::vector<Ref<Object>> shootingPoints;
    // Each points its forward axis at the machine; with `isSycnAim` they all copy the first.
    std::vector<Ref<Object>> turrets;
    bool isAimingPlayer = false;
    bool isSycnAim = false;
    int attackDamage = 4;
    // Seconds between volleys.
    float shootDelay = 0.15f;
    float frenzyShootDelay = 0.1f;
    // Played on the object's audio source.
    Ref<AudioClip> shootingSound;

    bool isFiring = false;
    bool isFrenzy = false;
    // Volleys since it was switched on.
    int shootCount = 0;

    // False once all its shooting points are broken.
    bool IsArmed() const;
    void SetFiring(bool isActive);
    void SetFrenzy(bool isActive) { isFrenzy = isActive; }

    static void Describe(Type<BossWeapon>& type);

private:
    // Lets one shot go from a point.
    virtual void ShootFrom(const Object& point) = 0;

    void OnFrame() override;
    void ShootFire();
    void AimTurrets();

    float shootTimer = 0;
};

// Fires pooled shots that carry an EnemyProjectile.
class BossProjectileWeapon : public BossWeapon {
public:
    PoolTag<EffectPooler> projectileName;

    static void Describe(Type<BossProjectileWeapon>& type);

private:
    void ShootFrom(const Object& point) override;
};

struct BossWeaponAttack {
    Ref<BossWeapon> weaponComponent;
    Ref<AudioClip> startShootSound;
    // 0 stands for the holder's default.
    float startShootDelay = 0;
    float shootDuration = 0;

    static void Describe(Type<BossWeaponAttack>& type);
};

// Gives a boss's weapons their turns. When a boss starts to die it clears the sky of their shots.
class BossWeaponHolder : public Component {
public:
    std::vector<BossWeaponAttack> weapons;
    float defaultDelayTime = 5;
    float frenzyDuration = 5;

    int currentActiveWeaponNum = 0;
    bool isFrenzy = false;

    // Pauses or resumes the turns.
    void SetFiring(bool isActive) { isIterating = isActive; }
    // Shortens the time between volleys, for `frenzyDuration`.
    void SetFrenzy(bool isActive);

    static void Describe(Type<BossWeaponHolder>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void FrenzyDurationCheck();
    void IteratingWeapons();
    void SetWeaponFiringMode(bool isActive);
    void SwitchNextWeapon();
    void ClearAllProjectiles();
    void Silence();

    float frenzyTimer = 0;
    // Since the current weapon began to wait, or to fire.
    float m_turnTimer = 0;
    bool isIterating = true;
    bool isFiring = false;
    bool clearedAllProjectiles = false;
};

}  // namespace vmag
