#pragma once

#include "game/armory/CoreSwitch.h"

namespace vmag {

// A strip of cores on its own object. The core that passes the machine's slot glides in; a further drag pulls it out.
class ArmorySwipeSwitch : public CoreStrip {
public:
    struct Core {
        Ref<Object> coreTransform;
        Vec3 startLerpLocation = kZero;
        Vec3 desireLocalLocation = kZero;
        bool isInSlot = false;

        // Sets out for a place in its parent.
        void HeadFor(Vec3 localPlace);

        static void Describe(Type<Core>& type);
    };

    Ref<Object> playerCoreSlot;
    std::vector<Core> cores;
    float uninstallSensitivity = 0;
    float coreInitialSnapSpeed = 0;
    float coreMaxSnapSpeed = 0;
    float snapThreshold = 0;
    bool fireSelectedWeapon = false;
    // The installed core, or -1.
    int currentCoreNum = -1;

    // Sends the cores back to the strip; the installed one only when forced.
    void ResetCoresPosition(bool isForceReset);

    static void Describe(Type<ArmorySwipeSwitch>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    Object& Strip() const override { return Owner(); }
    void Drag(float pixels) override;
    void Snap() override;
    void MoveCore(int index);
    void LockIn(int index);
    float DistanceToSlot(const Core& core) const;

    Vec3 snapDesirePos = kZero;
};

// A strip of cores that installs the one it comes to rest on.
class ArmorySwipeSwitchOld : public CoreStrip {
public:
    Ref<Object> swipeObject;
    Ref<Object> playerCoreTransform;
    std::vector<Ref<Object>> cores;
    int coreAmounts = 3;
    float uninstallDistance = 10;

    ArmorySwipeSwitchOld() { distanceBetweenElements = 5; }

    void ResetMouseCheck() { RestartDrag(); }

    static void Describe(Type<ArmorySwipeSwitchOld>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    Object& Strip() const override { return *swipeObject; }
    void Drag(float pixels) override;
    void Snap() override;
    void Install();
    void ReturnCoresToStrip();

    Vec3 initialPos = kZero;
    Vec3 desirePos = kZero;
    bool hasUninstalled = false;
    bool hasPlayedAnimation = true;
};

}  // namespace vmag
