#pragma once

#include "game/loot/CurrencyControl.h"
#include "game/loot/PickupBase.h"

namespace vmag {

// A coin or a gem for the run's purse.
class CurrencyPickup : public _PickupBase {
public:
    CurrencyControl::currencyType CurrencyType = CurrencyControl::currencyType::Coin;
    // An index into the drop table's coin kinds.
    int currencyID = 0;

    static void Describe(Type<CurrencyPickup>& type);

private:
    void PickupEvent() override;
};

}  // namespace vmag
