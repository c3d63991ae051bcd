#pragma once

#include "engine/physics/Collider.h"
#include "game/pools/PoolTag.h"

namespace vmag {

struct Blueprint;
class PlayerStats;

// The older kind of collectable: it hovers, falls, and is collected by whatever touches it but another collectable.
class Pickup : public Component, public ContactListener {
public:
    float HoverDuration = 0;
    float FallSpeed = 0;
    float FallAcceleration = 0;
    // Without this the pickup stays after it is collected.
    bool ForceVomitOnPickup = false;
    PoolTag<EffectPooler> PickupEffectTag;
    bool UsePopup = false;
    std::string PickupPopupTag;

    bool ShouldFall = true;

    static void Describe(Type<Pickup>& type);

protected:
    virtual void PickedUpEvent();

    Ref<PlayerStats> player;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnContactEnter(Collider& other) override;
    void Fall();

    float hoverTimer = 0;
    float actualSpeed = 0;
};

// Calls an operation, by name, of the machine's auto-fire or of its abilities.
class IRunnerPickup : public Pickup {
public:
    std::string MessageToSend;
    bool AutoFirePickup = false;

    // Finds what is wrong with the message for that machine: its head must carry the component that hears it.
    void CheckHeardBy(const Blueprint& machine, Problems& problems) const;

    static void Describe(Type<IRunnerPickup>& type);

private:
    void PickedUpEvent() override;
    void Check(Problems& problems) const;
    // The component that hears the message, on the machine's head or below it.
    Ref<Component> Receiver(const Object& head) const;
};

// Plays a second effect.
class TurretPickUp : public Pickup {
public:
    PoolTag<EffectPooler> SecondPickupEffect;

    static void Describe(Type<TurretPickUp>& type);

private:
    void PickedUpEvent() override;
};

// Tells the machine of a change of weapon level.
class VomitUpgradePickup : public Pickup {
public:
    int upgradeLevel = 1;

    static void Describe(Type<VomitUpgradePickup>& type);

private:
    void PickedUpEvent() override;
};

}  // namespace vmag
