/*
 * Keeps one wallet in memory and stores it as JSON text in the preferences. The first Wallet()
 * call, or a SaveManager waking in a scene, loads it. Changes made through the returned reference
 * are stored only by Save(), so a reload before that discards them.
 */
#include "game/loot/SaveManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "game/loot/InventoryManager.h"

namespace vmag {
namespace {

constexpr char kUnreadableKey[] = "save.currency.unreadable";

std::optional<CurrencyData> g_wallet;
const FrameSystem kForgetWallet{Phase::Reset, [] { g_wallet.reset(); }};

// A member that is missing keeps its default.
bool ReadAmount(const nlohmann::json& record, const char* name, int& amount) {
    const auto member = record.find(name);
    if (member == record.end()) return true;
    if (!member->is_number()) return false;
    amount = TruncateToInt(member->get<double>());
    return true;
}

}  // namespace

REGISTER_TYPE(SaveManager);

void CurrencyData::Save() const {
    const nlohmann::ordered_json record{{"Coins", Coins}, {"Gems", Gems}, {"Energy", Energy}};
    Preferences::SetString(SaveKey, record.dump());
}

CurrencyData CurrencyData::Load() {
    if (!Preferences::Has(SaveKey)) return {};

    const std::string text = Preferences::GetString(SaveKey);
    const auto record = nlohmann::json::parse(text, nullptr, false);
    // Filled member by member and dropped whole if one of them is not a number, so a half-read
    // wallet is never returned.
    CurrencyData wallet;
    if (record.is_object() && ReadAmount(record, "Coins", wallet.Coins) && ReadAmount(record, "Gems", wallet.Gems) &&
        ReadAmount(record, "Energy", wallet.Energy)) {
        return wallet;
    }

    Log::Error("The saved wallet is unreadable. Its text is kept under \"{}\".", kUnreadableKey);
    // Written before the removal, so that the text is under at least one key throughout.
    Preferences::SetString(kUnreadableKey, text);
    Preferences::Remove(SaveKey);
    return {};
}

void SaveManager::RuntimeInitialize() {
    g_wallet = CurrencyData::Load();
    InventoryManager::UpdateDataSources();
}

CurrencyData& SaveManager::Wallet() {
    if (!g_wallet) RuntimeInitialize();
    return *g_wallet;
}

}  // namespace vmag
