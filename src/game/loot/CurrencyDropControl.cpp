/*
 * Describes the drop table and picks a coin kind from it. CurrencyProvider reads the limits and
 * chances here and calls GetRandomCoin once for each coin it drops; the result is a pool tag to
 * spawn, not a value. The value is looked up on pickup by index into the same Coins list, so
 * reordering the kinds changes what a pickup with a given currencyID is worth.
 */
#include "game/loot/CurrencyDropControl.h"

#include "game/loot/WeightedPick.h"

namespace vmag {

REGISTER_TYPE(CurrencyDropControl);

void CurrencyDropControl::CoinStruct::Describe(Type<CoinStruct>& type) {
    type.Field("name", &CoinStruct::name);
    type.Field("physicalCoinTag", &CoinStruct::physicalCoinTag).Required();
    type.Field("coinValue", &CoinStruct::coinValue);
    type.Field("dropChance", &CoinStruct::dropChance);
}

void CurrencyDropControl::Describe(Type<CurrencyDropControl>& type) {
    type.Field("dropPhysicalCoins", &CurrencyDropControl::dropPhysicalCoins);
    type.Field("maxDropAmountCoins", &CurrencyDropControl::maxDropAmountCoins);
    type.Field("minMaxLuckScaleFactor", &CurrencyDropControl::minMaxLuckScaleFactor);
    type.Field("Coins", &CurrencyDropControl::Coins);
    type.Field("normalEnemyOverallMaxDrops", &CurrencyDropControl::normalEnemyOverallMaxDrops);
    type.Field("normalEnemyPerMaxDrops", &CurrencyDropControl::normalEnemyPerMaxDrops);
    type.Field("normalEnemyDropPercent", &CurrencyDropControl::normalEnemyDropPercent);
    type.Field("eliteEnemyOverallMaxDrops", &CurrencyDropControl::eliteEnemyOverallMaxDrops);
    type.Field("eliteEnemyPerMaxDrops", &CurrencyDropControl::eliteEnemyPerMaxDrops);
    type.Field("eliteEnemyDropPercent", &CurrencyDropControl::eliteEnemyDropPercent);
    type.Field("bossEnemyMinMaxDrops", &CurrencyDropControl::bossEnemyMinMaxDrops);
    type.Field("dropPhysicalGems", &CurrencyDropControl::dropPhysicalGems);
    type.Field("maxGemDrops", &CurrencyDropControl::maxGemDrops);
    type.Field("physicalGemTag", &CurrencyDropControl::physicalGemTag);
    type.Field("gemDropPercent", &CurrencyDropControl::gemDropPercent);
}

std::string CurrencyDropControl::GetRandomCoin() const {
    // The fallback to entry 0 below needs at least one kind.
    if (Coins.empty()) return {};
    std::vector<float> weights;
    // The weights keep the order of Coins, so the picked index fits both lists. With weights 3 and
    // 1 the first kind comes up three times in four.
    for (const CoinStruct& coin : Coins) weights.push_back(coin.dropChance);
    // When the pick yields nothing, the first kind is used.
    return Coins[PickByWeight(weights).value_or(0)].physicalCoinTag;
}

}  // namespace vmag
