/*
 * Looks up the balance behind an id, changes it in place, then saves the wallet and publishes all
 * three balances.
 */
#include "game/loot/InventoryManager.h"

#include "game/loot/SaveManager.h"
#include "packages/binding/DataSource.h"

namespace vmag {
namespace {

// Points straight into the shared wallet, so writing through it is the change itself; null for an
// unknown id.
int* Balance(std::string_view currencyId) {
    CurrencyData& wallet = SaveManager::Wallet();
    if (currencyId == InventoryManager::kCoins) return &wallet.Coins;
    if (currencyId == InventoryManager::kGems) return &wallet.Gems;
    if (currencyId == InventoryManager::kEnergy) return &wallet.Energy;
    return nullptr;
}

}  // namespace

void InventoryManager::AddCurrency(std::string_view currencyId, int amount) {
    // Adding as double keeps the sum from overflowing int: 2147483647 plus 1 is held exactly
    // before it is converted back.
    if (int* balance = Balance(currencyId)) *balance = TruncateToInt(static_cast<double>(*balance) + amount);
    Refresh();
}

void InventoryManager::SetCurrency(std::string_view currencyId, int amount) {
    if (int* balance = Balance(currencyId)) *balance = amount;
    Refresh();
}

void InventoryManager::Refresh() {
    SaveManager::Wallet().Save();
    UpdateDataSources();
}

void InventoryManager::UpdateDataSources() {
    const CurrencyData& wallet = SaveManager::Wallet();
    CurrencyDataSource& source = CurrencyDataSource::Instance();
    source.Coins.SetValue(wallet.Coins);
    source.Gems.SetValue(wallet.Gems);
    source.Energy.SetValue(wallet.Energy);
}

}  // namespace vmag
