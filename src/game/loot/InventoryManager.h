#pragma once

#include <string_view>

namespace vmag {

// Changes the wallet by currency id, saves it, and mirrors it into the data source. An unknown id changes nothing.
class InventoryManager {
public:
    static constexpr std::string_view kCoins = "currency.coins";
    static constexpr std::string_view kGems = "currency.gems";
    static constexpr std::string_view kEnergy = "currency.energy";

    // The amount may be negative. Sums saturate.
    static void AddCurrency(std::string_view currencyId, int amount);
    static void SetCurrency(std::string_view currencyId, int amount);
    static void Refresh();
    static void UpdateDataSources();
};

}  // namespace vmag
