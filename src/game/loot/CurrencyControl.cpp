/*
 * Keeps local copies of the coin, gem and energy counts and turns earning and spending into calls
 * on InventoryManager. Changes go out by currency id and come back through the data source's
 * change events, which update the copies; the methods that add, remove or override never write a
 * copy themselves. The first read of a count sets up the subscriptions.
 */
#include "game/loot/CurrencyControl.h"

#include "backend/client/AnalyticsService.h"
#include "game/loot/InventoryManager.h"
#include "packages/binding/DataSource.h"

namespace vmag {

REGISTER_TYPE(CurrencyControl);

void CurrencyControl::Describe(Type<CurrencyControl>& type) {
    type.Field("UseFirebaseAnalytics", &CurrencyControl::UseFirebaseAnalytics);
    type.Field("CoinAnalyticTag", &CurrencyControl::CoinAnalyticTag);
    type.Field("GemAnalyticTag", &CurrencyControl::GemAnalyticTag);
    type.Field("EnergyAnalyticTag", &CurrencyControl::EnergyAnalyticTag);
    type.Field("CoinSymbol", &CurrencyControl::CoinSymbol);
    type.Field("GemSymbol", &CurrencyControl::GemSymbol);
    type.Field("EnergySymbol", &CurrencyControl::EnergySymbol);
    type.Property("CoinCount", &CurrencyControl::CoinCount);
    type.Property("GemCount", &CurrencyControl::GemCount);
    type.Property("EnergyCount", &CurrencyControl::EnergyCount);
    type.Operation("OverrideCoins", &CurrencyControl::OverrideCoins);
    type.Operation("OverrideGems", &CurrencyControl::OverrideGems);
    type.Operation("OverrideEnergy", &CurrencyControl::OverrideEnergy);
    type.Operation("AddCoins", &CurrencyControl::AddCoins);
    type.Operation("AddGems", &CurrencyControl::AddGems);
    type.Operation("AddEnergy", &CurrencyControl::AddEnergy);
    type.Operation("RemoveCoins", &CurrencyControl::RemoveCoins);
    type.Operation("RemoveGems", &CurrencyControl::RemoveGems);
    type.Operation("RemoveEnergy", &CurrencyControl::RemoveEnergy);
    type.Rule(&CurrencyControl::Check);
}

void CurrencyControl::Check(Problems& problems) const {
    // The symbols choose which currency is written, while the counts follow fixed entries of the
    // data source. The two agree only if the ids match.
    if (CoinSymbol != InventoryManager::kCoins || GemSymbol != InventoryManager::kGems ||
        EnergySymbol != InventoryManager::kEnergy) {
        problems.push_back("the symbols must be the wallet's currency ids, or nothing earned is kept");
    }
}

void CurrencyControl::SubscribeToCurrencies() {
    // Subscribes once, and again when InstanceSwitch is set. Both flags change before the wallet
    // is asked for its values, so a count read during that update does not subscribe again.
    if (hasSubscribedToCurrencies && !InstanceSwitch) return;
    InstanceSwitch = false;
    hasSubscribedToCurrencies = true;

    const auto follow = [this](DataValue<int64_t>& value, int64_t& count) {
        // Dropping the old handler first keeps a repeated subscription from leaving two.
        value.ValueChanged.Unsubscribe(this);
        value.ValueChanged.Subscribe(this, [&value, &count] { count = value.GetTypedValue(); });
    };
    CurrencyDataSource& source = CurrencyDataSource::Instance();
    follow(source.Coins, coinCount);
    follow(source.Gems, gemCount);
    follow(source.Energy, energyCount);
    // Comes after the handlers are in place, so that the values it publishes reach the counts.
    InventoryManager::UpdateDataSources();
}

// Takes the count by reference because subscribing may change it; a copy made at the call would
// still hold the 0 from before the first subscription.
int CurrencyControl::Cached(const int64_t& count) {
    SubscribeToCurrencies();
    return static_cast<int>(count);
}

void CurrencyControl::Earn(const std::string& symbol, const std::string& analyticTag, int amount) {
    InventoryManager::AddCurrency(symbol, amount);
    if (UseFirebaseAnalytics) AnalyticsService::LogEarnCurrency(analyticTag, amount);
}

void CurrencyControl::AddEnergy(int amountToAdd, int maxEnergy) {
    // Summed as double, since two large ints could overflow. With a maximum of 100, 95 plus 10
    // ends at 100, and so does 120 plus 5.
    const int sum = TruncateToInt(static_cast<double>(EnergyCount()) + amountToAdd);
    InventoryManager::SetCurrency(EnergySymbol, std::min(sum, maxEnergy));
}

void CurrencyControl::RemoveCoins(int amountToRemove) {
    // Bypasses Earn, which would log the spending as a negative earning.
    InventoryManager::AddCurrency(CoinSymbol, -amountToRemove);
}

void CurrencyControl::RemoveGems(int amountToRemove) {
    InventoryManager::AddCurrency(GemSymbol, -amountToRemove);
}

void CurrencyControl::RemoveEnergy(int amountToRemove) {
    // Takes no more than there is: removing 5 from 3 takes 3 and leaves 0.
    InventoryManager::AddCurrency(EnergySymbol, -std::min(EnergyCount(), amountToRemove));
}

void CurrencyControl::OverrideCoins(int toValue) {
    InventoryManager::SetCurrency(CoinSymbol, std::max(0, toValue));
}

void CurrencyControl::OverrideGems(int toValue) {
    InventoryManager::SetCurrency(GemSymbol, std::max(0, toValue));
}

void CurrencyControl::OverrideEnergy(int toValue) {
    InventoryManager::SetCurrency(EnergySymbol, std::max(0, toValue));
}

}  // namespace vmag
