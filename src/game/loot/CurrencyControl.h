#pragma once

#include "game/common/SingletonDataAsset.h"

namespace vmag {

// The wallet as the game uses it: counts, earning, spending and the tests before a purchase.
class CurrencyControl : public SingletonDataAsset<CurrencyControl> {
public:
    enum class currencyType { Coin, Gem, XP, Energy };

    bool UseFirebaseAnalytics = false;
    std::string CoinAnalyticTag;
    std::string GemAnalyticTag;
    std::string EnergyAnalyticTag;
    // The ids that InventoryManager knows the currencies by.
    std::string CoinSymbol;
    std::string GemSymbol;
    std::string EnergySymbol;

    int CoinCount() { return Cached(coinCount); }
    int GemCount() { return Cached(gemCount); }
    int EnergyCount() { return Cached(energyCount); }
    bool HasEnoughCoins(int neededAmount) { return CoinCount() >= neededAmount; }
    bool HasEnoughGems(int neededAmount) { return GemCount() >= neededAmount; }
    bool HasEnoughEnergy(int neededAmount) { return EnergyCount() >= neededAmount; }

    void AddCoins(int amountToAdd) { Earn(CoinSymbol, CoinAnalyticTag, amountToAdd); }
    void AddGems(int amountToAdd) { Earn(GemSymbol, GemAnalyticTag, amountToAdd); }
    // Ends at `maxEnergy` at most, also from above it.
    void AddEnergy(int amountToAdd, int maxEnergy);
    // These two have no floor: test first.
    void RemoveCoins(int amountToRemove);
    void RemoveGems(int amountToRemove);
    void RemoveEnergy(int amountToRemove);
    void OverrideCoins(int toValue);
    void OverrideGems(int toValue);
    void OverrideEnergy(int toValue);

    // Makes the counts follow the data source. Reading a count does so too.
    void SubscribeToCurrencies();

    static void Describe(Type<CurrencyControl>& type);

private:
    int Cached(const int64_t& count);
    void Earn(const std::string& symbol, const std::string& analyticTag, int amount);
    void Check(Problems& problems) const;

    bool hasSubscribedToCurrencies = false;
    int64_t coinCount = 0;
    int64_t gemCount = 0;
    int64_t energyCount = 0;
};

}  // namespace vmag
