#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class CurrencyDropControl;

// The run's purse: drops coins and gems, and counts what is collected and awarded until it is banked. A won run is
// banked as it is won, with the win in the same save; a lost one as the game-over panel shows its defeat.
class CurrencyProvider : public Component {
public:
    enum class CoinCheckEnemyType { Normal, Elite, Boss };

    static inline Ref<CurrencyProvider> Instance;

    Ref<CurrencyDropControl> currencyDropControl;

    int rewardedCoinAmount = 0;
    int collectedAmountCoins = 0;
    int rewardedGemAmount = 0;
    int collectedAmountGems = 0;
    // What of the totals the wallet has had.
    int bankedCoins = 0;
    int bankedGems = 0;
    bool banksAsCollected = false;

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

    // Credit the wallet with what of the run's total it has not had yet, or with exactly `amount`. The total stays in
    // the purse, so banking twice, as two fingers on two buttons can, credits nothing the second time.
    void AddCoins();
    void AddGems();
    void AddCoins(int amount);
    void AddGems(int amount);
    // Banks the run now, and from then on what is collected in each frame by that frame's end.
    void BankFromNowOn();

    static void Describe(Type<CurrencyProvider>& type);

private:
    void OnWake() override { Instance = this; }
    void OnStart() override;
    void OnLateFrame() override;
    int DrawCoinCount(CoinCheckEnemyType enemyType);

    int actualMaxCoins = 0;
    int normalEnemyDroppedAmount = 0;
    float normalEnemyDropPercent = 0;
    int eliteEnemyDroppedAmount = 0;
    float eliteEnemyDropPercent = 0;
    int gemDroppedAmount = 0;
    bool m_hasBankedCoins = false;
    bool m_hasBankedGems = false;
};

}  // namespace vmag
