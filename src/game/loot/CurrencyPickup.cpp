/*
 * Adds a collected coin or gem to the run's purse in CurrencyProvider; the wallet is credited only
 * when the purse is banked.
 */
#include "game/loot/CurrencyPickup.h"

#include "game/loot/CurrencyDropControl.h"
#include "game/loot/CurrencyProvider.h"

namespace vmag {

REGISTER_TYPE(CurrencyPickup);

void CurrencyPickup::Describe(Type<CurrencyPickup>& type) {
    type.Base<_PickupBase>();
    type.Field("CurrencyType", &CurrencyPickup::CurrencyType);
    type.Field("currencyID", &CurrencyPickup::currencyID);
}

// A gem counts as one whatever currencyID says; XP and Energy add nothing.
void CurrencyPickup::PickupEvent() {
    if (CurrencyType == CurrencyControl::currencyType::Gem) {
        CurrencyProvider::Instance->CollectPhysicalGem(1);
    } else if (CurrencyType == CurrencyControl::currencyType::Coin) {
        const auto& kinds = CurrencyDropControl::Instance()->Coins;
        // With coin values 1, 5 and 25, currencyID 1 adds 5, while an index outside the list adds
        // 0.
        CurrencyProvider::Instance->CollectPhysicalCoin(HasIndex(kinds, currencyID) ? kinds[currencyID].coinValue : 0);
    }
}

}  // namespace vmag
