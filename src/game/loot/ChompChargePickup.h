#pragma once

#include "game/loot/PickupBase.h"

namespace vmag {

// A piece of chomp charge. The pieces of one kill share that kill's charge.
class ChompChargePickup : public _PickupBase {
public:
    static inline Event<Ref<ChompChargePickup>> OnDrop;
    // Raised before the charge is added.
    static inline Event<> OnPickup;

    bool UsePlayerOnKillCharge = true;
    float ChompChargeOnPickup = 0;
    // A piece left lying shrinks away over the second half of its life.
    bool UseLifeTime = false;
    float Lifetime = 4;

    // Call it once the piece is placed, scaled and active.
    void SetSpawnedAmount(int amount);

    static void Describe(Type<ChompChargePickup>& type);

private:
    void OnFrame() override;
    void PickupEvent() override;

    float lifetimer = 0;
    Vec3 initialScale = kOne;
    int SpawnedAmount = 1;
};

}  // namespace vmag
