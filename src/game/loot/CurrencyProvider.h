#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class CurrencyDropControl;

// The run's purse: drops coins and gems, and counts what is collected and awarded until it is banked.
class CurrencyProvider : public Component {
public:
    enum class CoinCheckEnemyType { Normal, Elite, Boss };

    static inline Ref<CurrencyProvider> Instance;

    Ref<CurrencyDropControl> currencyDropControl;

    int rewardedCoinAmount = 0;
    int collectedAmountCoins = 0;
    int rewardedGemAmount = 0;
    int collectedAmountGems = 0;

    // Until this is called only bosses drop coins.
    void ApplyLuckSeed(float seed);
    // An enemy with "Elite" in its name is one.
    void CheckForCoinDrop(std::string_view enemyName, Vec3 enemyPosition);
    void CheckForCoinDrop(CoinCheckEnemyType enemyType, Vec3 enemyPosition);
    void PerformCoinDrop(CoinCheckEnemyType enemyType, Vec3 position);
    void CheckForGemDrop(Vec3 enemyPosition);
    void PerformGemDrop(Vec3 position);

    void CollectPhysicalCoin(int amount) { collectedAmountCoins += amount; }
    void CollectPhysicalGem(int amount) { collectedAmountGems += amount; }
    void AddRewardCoins(int amount) { rewardedCoinAmount += amount; }
    void AddRewardGems(int amount) { rewardedGemAmount += amount; }
    int GetCoinAmount() const { return rewardedCoinAmount + collectedAmountCoins; }
    int GetGemAmount() const { return rewardedGemAmount + collectedAmountGems; }

    // Credit the wallet with the run's total, which stays in the purse, or with exactly `amount`.
    void AddCoins() { AddCoins(GetCoinAmount()); }
    void AddGems() { AddGems(GetGemAmount()); }
    void AddCoins(int amount);
    void AddGems(int amount);

    static void Describe(Type<CurrencyProvider>& type);

private:
    void OnWake() override { Instance = this; }
    void OnStart() override;
    int DrawCoinCount(CoinCheckEnemyType enemyType);

    int actualMaxCoins = 0;
    int normalEnemyDroppedAmount = 0;
    float normalEnemyDropPercent = 0;
    int eliteEnemyDroppedAmount = 0;
    float eliteEnemyDropPercent = 0;
    int gemDroppedAmount = 0;
};

}  // namespace vmag
