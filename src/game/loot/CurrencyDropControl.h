#pragma once

#include "game/common/SingletonDataAsset.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// What enemies drop. Chances are fractions; the "per" and "MinMax" counts exclude their upper bound.
class CurrencyDropControl : public SingletonDataAsset<CurrencyDropControl> {
public:
    struct CoinStruct {
        std::string name;
        PoolTag<EffectPooler> physicalCoinTag;
        int coinValue = 0;
        // A weight among the kinds.
        float dropChance = 0;

        static void Describe(Type<CoinStruct>& type);
    };

    bool dropPhysicalCoins = false;
    // Drops stop once the value collected reaches this share of the stage's reward.
    float maxDropAmountCoins = 0;
    // Scales the chances of coins, from the worst luck to the best.
    Vec2 minMaxLuckScaleFactor{0.5f, 2};
    std::vector<CoinStruct> Coins;

    int normalEnemyOverallMaxDrops = 0;
    int normalEnemyPerMaxDrops = 0;
    float normalEnemyDropPercent = 0;
    int eliteEnemyOverallMaxDrops = 0;
    int eliteEnemyPerMaxDrops = 0;
    float eliteEnemyDropPercent = 0;
    Vec2 bossEnemyMinMaxDrops{0};

    bool dropPhysicalGems = false;
    int maxGemDrops = 0;
    PoolTag<EffectPooler> physicalGemTag;
    float gemDropPercent = 0;

    // A pool tag, by weight; empty without coin kinds.
    std::string GetRandomCoin() const;

    static void Describe(Type<CurrencyDropControl>& type);
};

}  // namespace vmag
