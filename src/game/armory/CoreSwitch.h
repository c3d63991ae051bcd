#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// What the armory's drag controls share: each changes the preview's weapon by bringing a core into the machine's slot.
class CoreSwitch : public Component {
public:
    float initialSnapSpeed = 0;
    float maxSnapSpeed = 0;

    static void Describe(Type<CoreSwitch>& type);

protected:
    // One frame of a move that starts slowly and gathers speed. The speeds are in whole ways a second.
    static Vec3 Glide(Vec3 start, Vec3 current, Vec3 target, float initialSpeed, float maxSpeed);
    Vec3 Glide(Vec3 start, Vec3 current, Vec3 target) const {
        return Glide(start, current, target, initialSnapSpeed, maxSnapSpeed);
    }

    static void PoseInSlot(Object& core, Object& slot);
    static void ShowInWindow(int weaponID);
    static void FireWeapon(int weaponID, Vec3 effectPosition);
    static void StopFiring();
};

// A row of cores that the first touch drags sideways.
class CoreStrip : public CoreSwitch {
public:
    // World units for a pixel, before they are fitted to the screen.
    float sensitivity = 0.01f;
    float dynamicSensitivity = 0.005f;
    float distanceBetweenElements = 2;
    bool isSnaping = false;
    int currentSelection = 0;

    static void Describe(Type<CoreStrip>& type);

protected:
    static constexpr float kArrived = 0.005f;

    virtual Object& Strip() const = 0;
    // With the way the finger has come since the drag began, in pixels.
    virtual void Drag(float pixels) = 0;
    virtual void Snap() = 0;

    void FitSensitivityToScreen();
    void FollowTouch();
    void RestartDrag();

    Vec3 startPos = kZero;

private:
    Vec2 touchStartPos{0};
};

// A single core that installs itself when it is brought near the slot.
class ArmoryCoreV2 : public CoreSwitch {
public:
    Ref<Object> playerCoreSlot;
    int coreID = 0;
    Vec3 startPos = kZero;
    float snapThreshold = 0;
    float uninstallThreshold = 0;
    float uninstallScale = 0.05f;
    bool isSnaping = false;
    bool isInSlot = false;

    void Initialize(int id, float initialSpeed, float maxSpeed);
    // Pulls the core sideways, and says whether that has taken it out of the slot.
    bool UninstallAttempt(float distance);

    static void Describe(Type<ArmoryCoreV2>& type);

private:
    void OnFrame() override;
    Vec3 Target() const { return playerCoreSlot->Position() - playerCoreSlot->Up() * 0.25f; }
};

}  // namespace vmag
