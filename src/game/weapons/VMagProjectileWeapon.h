#pragma once

#include "game/pools/PoolTag.h"
#include "game/weapons/VMagWeapon.h"

namespace vmag {

// A gun that fires a PlayerProjectile from each muzzle of its level.
class VMagProjectileWeapon : public VMagWeapon {
public:
    struct LevelInfo {
        float damageRatio = 0;
        std::vector<Ref<Object>> shootingPoints;
        // 0 stands for the gun's default.
        float shootDelay = 0;

        static void Describe(Type<LevelInfo>& type);
    };

    float defaultShootDelay = 0.15f;
    // The pool tag of its shots.
    PoolTag<BasePooler> defaultProjectileName;
    // From level 1.
    std::vector<LevelInfo> levelInfos;
    LevelInfo superWeapons;

    void UpdateWeaponState() override;
    virtual void ShootFire();

    static void Describe(Type<VMagProjectileWeapon>& type);

protected:
    virtual void ShootDelayCheck();
    void FireFrom(const Object& muzzle, float degreesOff = 0);

    LevelInfo currentActiveLevel;

private:
    void OnFrame() override;
};

// Fires a few scattered volleys at a time, in pulses.
class VMagGatlingWeapon : public VMagProjectileWeapon {
public:
    bool isUsingSpread = false;
    float spreadMaxAngle = 5;
    // The rest after a pulse, which ends once this many volleys have gone.
    float pulseDelay = 0;
    int maxProjectileShootAtSameTime = 3;

    void ShootFire() override;

    static void Describe(Type<VMagGatlingWeapon>& type);

private:
    void ShootDelayCheck() override;

    float pulseTimer = 0;
    int projectileCount = 0;
};

}  // namespace vmag
