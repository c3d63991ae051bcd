#pragma once

#include "game/loot/PickupBase.h"

namespace vmag {

// Repairs the machine, unless it is a wreck.
class HealthPickup : public _PickupBase {
public:
    int HealAmount = 0;

    static void Describe(Type<HealthPickup>& type);

private:
    void PickupEvent() override;
};

}  // namespace vmag
