/*
 * Checks the lasting wallet: its counts, the JSON record it keeps in the preferences, and the
 * label and analytics events that follow its changes. The record is read when the wallet comes up
 * and written again when a count changes, so tests store their text first and build the wallet
 * after it.
 */
#include <climits>

#include "backend/client/AnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "game/loot/CurrencyControl.h"
#include "game/loot/InventoryManager.h"
#include "game/loot/SaveManager.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

class WalletTest : public SceneTest {
protected:
    static CurrencyControl& Wallet() { return *CurrencyControl::Instance(); }
    static std::string Stored() { return Preferences::GetString("save.currency"); }
    // Storing comes before building; the other way round the wallet would start without this
    // record.
    void StartWith(const std::string& stored) {
        Preferences::SetString("save.currency", stored);
        Build("template: loot/wallet");
    }
};

TEST_F(WalletTest, AFreshWalletIsWrittenWithItsFirstChange) {
    Build("template: loot/wallet");
    EXPECT_EQ(Wallet().EnergyCount(), 100);
    EXPECT_FALSE(Preferences::Has("save.currency"));

    std::vector<AnalyticsEvent> sent;
    AnalyticsService::Logged.Subscribe(&listener, [&](const AnalyticsEvent& event) { sent.push_back(event); });
    Wallet().AddCoins(30);
    Wallet().AddGems(2);
    Wallet().RemoveCoins(5);
    // This call leaves the wallet alone: the coins stay at 30 - 5 = 25. Nor is it logged, and
    // neither is the removal, so just the two additions are sent.
    InventoryManager::AddCurrency("Currency.Coins", 1000);
    EXPECT_EQ(Stored(), R"({"Coins":25,"Gems":2,"Energy":100})");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].parameters, (std::vector<AnalyticsParameter>{{"virtual_currency_name", "Coins"}, {"value", 30}}));
}

TEST_F(WalletTest, EarningBeforeStartUpAddsToWhatIsSaved) {
    Preferences::SetString("save.currency", R"({"Coins":500,"Gems":7,"Energy":100})");
    // Nothing has built the wallet yet. The saved record must still be read before the coin is
    // added, or the 500 coins and 7 gems would be overwritten.
    Wallet().AddCoins(1);
    EXPECT_EQ(Stored(), R"({"Coins":501,"Gems":7,"Energy":100})");
}

TEST_F(WalletTest, ALabelFollowsTheSavedCount) {
    StartWith(R"({"Coins":500})");
    const Label& label = *Build("components: {Label: {}, CurrencyUI: {CurrencyType: Coin}}").Get<Label>();
    EXPECT_EQ(label.text, "500");
    EXPECT_TRUE(Wallet().HasEnoughCoins(500));
    EXPECT_FALSE(Wallet().HasEnoughCoins(501));
    Wallet().RemoveCoins(500);
    // The label is read again only after a frame has passed.
    Step();
    EXPECT_EQ(label.text, "0");
}

TEST_F(WalletTest, CountsKeepWithinTheirLimits) {
    StartWith(R"({"Coins":2147483600,"Gems":3,"Energy":120})");
    // 100 more would pass the largest int, 2147483647, by 53; the count stops there instead of
    // wrapping to a negative number.
    Wallet().AddCoins(100);
    EXPECT_EQ(Wallet().CoinCount(), INT_MAX);
    Wallet().OverrideGems(-5);
    EXPECT_EQ(Wallet().GemCount(), 0);
    // The limit holds for a count that is already above it too, so adding 30 to 120 ends at 100.
    Wallet().AddEnergy(30, 100);
    EXPECT_EQ(Wallet().EnergyCount(), 100);
    Wallet().RemoveEnergy(130);
    EXPECT_EQ(Wallet().EnergyCount(), 0);
}

TEST_F(WalletTest, AnUnreadableRecordIsSetAside) {
    // Cut-off JSON, a list instead of an object, and a word where a number belongs. Each text is
    // kept unchanged under a second key, so the coin that starts the new record does not destroy
    // it.
    for (const char* text : {R"({"Coins":90)", "[1]", R"({"Coins":"many"})"}) {
        StartWith(text);
        Wallet().AddCoins(1);
        EXPECT_EQ(Wallet().CoinCount(), 1) << text;
        EXPECT_EQ(Preferences::GetString("save.currency.unreadable"), text);
        EXPECT_EQ(TakeErrors().size(), 1u);
    }
}

}  // namespace
}  // namespace vmag
