#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/ui/Label.h"
#include "game/loot/CurrencyProvider.h"
#include "game/loot/InventoryManager.h"
#include "game/run/GameManager.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

class RunTest : public PlayedLevelTest {
public:
    void DieAndAwaitOffer() {
        Play("call PlayerStats.DoDamage 9999 false true\nuntil texts contains \"No thanks\"\nwait 1");
    }
    void GiveCoins() { Play(R"(set pref:save.currency "{\"Coins\":500,\"Gems\":0,\"Energy\":100}")"); }

    static bool IsMusicPlaying() {
        return std::ranges::any_of(FindAll<AudioSource>(), [](const Ref<AudioSource>& source) {
            return source->IsPlaying() && source->clip && source->clip->name.starts_with("music/");
        });
    }
};

TEST_F(RunTest, AStageCountsOnceThoughItIsLostAndWonAgain) {
    GiveCoins();
    StartAsVeteran();
    Play(R"(call GameManager.EndGame true
            call GameManager.EndGame false
            expect GameManager.isVictory == true
            expect pref:"Frontier_Stage0_CompletedTime0:" == 1
            expect pref:levelCompleted == 1
            play 0 0
            wait 1)");
    DieAndAwaitOffer();
    const int paidForDefeat = CurrencyProvider::Instance->rewardedCoinAmount;
    Play(R"(tap RevivePanel.reviveCoinsButton
            until GameManager.isGameOver == false
            call GameManager.EndGame true
            expect pref:"Frontier_Stage0_CompletedTime0:" == 2
            expect pref:levelCompleted == 1)");
    EXPECT_GT(paidForDefeat, 0);
    EXPECT_GT(CurrencyProvider::Instance->rewardedCoinAmount, paidForDefeat);
}

TEST_F(RunTest, AWinThatComesWhileTheMachineIsDeadWaitsForTheRevive) {
    GiveCoins();
    StartAsVeteran();
    DieAndAwaitOffer();
    Play(R"(call GameManager.EndGame true
            expect pref:levelCompleted == 0
            tap RevivePanel.reviveCoinsButton
            until texts contains "Victory"
            expect pref:levelCompleted == 1)");
}

TEST_F(RunTest, LosingTheFocusPausesAndOnlyTheMusicComesBack) {
    StartAsVeteran();
    EXPECT_TRUE(IsMusicPlaying());
    Play("focus off\nwait 1\nexpect PausePanel.IsOpen == true");
    EXPECT_FALSE(IsMusicPlaying());
    Play("focus on\nwait 1\nexpect PausePanel.IsOpen == true\nexpect time-scale == 0");
    EXPECT_TRUE(IsMusicPlaying());
}

TEST_F(RunTest, LosingTheFocusOnTheCardScreenOpensNoPausePanel) {
    StartAsVeteran();
    Play(R"(pilot on
            until IntraLevelUpgradeHandler.CurrentlyUpgrading == true 120
            focus off
            wait 1
            focus on
            expect PausePanel.IsOpen == false
            until IntraLevelUpgradeHandler.CurrentlyUpgrading == false
            until time-scale == 1 2)");
}

TEST_F(RunTest, TheStrongerShakeWinsAndEveryShakeEndsAtRest) {
    StartAsVeteran();
    GameManager& game = *GameManager::Instance;
    Object& shaken = CreateObject("Shaken");
    game.Shake(shaken, 8, 2, Vec2(1, 0));
    game.Shake(shaken, 2, 0.25f, Vec2(0, 1));
    float widest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        driver.Step();
        widest = std::max(widest, std::abs(shaken.Position().x));
        EXPECT_EQ(shaken.Position().y, 0);
    }
    EXPECT_GT(widest, 0.03f);
    EXPECT_EQ(shaken.Position(), kZero);
}

TEST_F(RunTest, TheWalletShowsInALabelBoundToIt) {
    GiveCoins();
    StartAsVeteran();
    Object& label = Spawn(Content::BuildTemplate(ParseYaml(
        "components: {Label: {}, DataBinding: {m_propertyName: Label/text, m_dataPath: Currency/Coins}}", "test")));
    EXPECT_EQ(label.Get<Label>()->text, "500");
    InventoryManager::AddCurrency(InventoryManager::kCoins, 25);
    EXPECT_EQ(label.Get<Label>()->text, "525");
}

TEST_F(RunTest, ReleaseBuildsHaveNoDebugTools) {
    StartAsVeteran();
    Play("expect texts lacks \"DPS\"");
}

}  // namespace
}  // namespace vmag
