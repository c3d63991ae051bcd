#pragma once

#include "game/weapons/VMagProjectileWeapon.h"

namespace vmag {

class Animator;

// Says where the drones fly.
class DroneManager : public Component {
public:
    Ref<Object> droneTrackingPoint;
    // Of a drone on the right; one on the left mirrors it.
    Vec3 droneOffset = kZero;
    float droneLerpSpeed = 0;
    // How far a drone lags when it leans fully.
    float droneLeanThreshold = 0;

    static void Describe(Type<DroneManager>& type);
};

// Keeps a drone beside the manager's tracking point.
class DroneMovement : public Component {
public:
    enum class droneSideEnum { Left, Right };

    Ref<Animator> droneAnimator;
    droneSideEnum droneSide = droneSideEnum::Left;
    // The scene's, unless set.
    Ref<DroneManager> droneManager;

    static void Describe(Type<DroneMovement>& type);

private:
    void OnStart() override;
    void OnFrame() override;
};

// A drone's gun: it has one level and no super mode, owes nothing to the armory, and takes its shots from the player
// pool.
class VMagDroneWeapon : public VMagProjectileWeapon {
public:
    LevelInfo BaseFiringLevel;

    void Initialize(int weaponStartLevel) override;
    void UpdateWeaponState() override { isWeaponActive = true; }
    void ShootFire() override;

    static void Describe(Type<VMagDroneWeapon>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
