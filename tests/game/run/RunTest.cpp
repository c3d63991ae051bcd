/*
 * Plays runs of the real level through script commands and checks how a run ends, revives, pauses
 * and pays. Each test on the fixture calls StartAsVeteran, lets Play drive the game, and reads the
 * outcome from script expectations or from live objects. Tests that need coins write them to the
 * save before that start. The rounding test needs no level and uses static functions alone.
 */
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/loot/CurrencyProvider.h"
#include "game/loot/InventoryManager.h"
#include "game/player/PlayerController.h"
#include "game/run/GameIntroManager.h"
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
        // A source may have no clip, so that is tested before the name is read.
        return std::ranges::any_of(FindAll<AudioSource>(), [](const Ref<AudioSource>& source) {
            return source->IsPlaying() && source->clip && source->clip->name.starts_with("music/");
        });
    }
};

TEST_F(RunTest, AStageCountsOnceThoughItIsLostAndWonAgain) {
    GiveCoins();
    StartAsVeteran();
    // The defeat reported after the win changes nothing: isVictory stays true and both counts stay
    // at 1.
    Play(R"(call GameManager.EndGame true
            call GameManager.EndGame false
            expect GameManager.isVictory == true
            expect pref:"Frontier_Stage0_CompletedTime0:" == 1
            expect pref:levelCompleted == 1
            play 0 0
            wait 1)");
    DieAndAwaitOffer();
    // Copied now, since the win after the revive raises the same field.
    const int paidForDefeat = CurrencyProvider::Instance->rewardedCoinAmount;
    // The second win takes the stage's own count to 2, while levelCompleted stays at 1 because
    // this stage has already counted.
    Play(R"(tap RevivePanel.reviveCoinsButton
            until GameManager.isGameOver == false
            call GameManager.EndGame true
            expect pref:"Frontier_Stage0_CompletedTime0:" == 2
            expect pref:levelCompleted == 1)");
    EXPECT_GT(paidForDefeat, 0);
    EXPECT_GT(CurrencyProvider::Instance->rewardedCoinAmount, paidForDefeat);
    Play("load MainMenu\nwait 1\nexpect LevelLoader.levelCompleted == 1");
}

TEST_F(RunTest, AWinThatComesWhileTheMachineIsDeadWaitsForTheRevive) {
    GiveCoins();
    StartAsVeteran();
    DieAndAwaitOffer();
    // The win is held back while the machine is dead: levelCompleted stays at 0 until the revive
    // is tapped.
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
    // Getting the focus back leaves the panel open and time at 0; the music alone resumes.
    Play("focus on\nwait 1\nexpect PausePanel.IsOpen == true\nexpect time-scale == 0");
    EXPECT_TRUE(IsMusicPlaying());
}

TEST_F(RunTest, LosingTheFocusOnTheCardScreenOpensNoPausePanel) {
    StartAsVeteran();
    // Losing the focus under the cards must leave PausePanel closed, and time has to run at 1
    // again once the cards are gone.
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
    // This weaker shake pulls along y, so any blend of the two would show as a y other than 0.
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

TEST_F(RunTest, AfterManyQuickChompsTheCameraIsBackAtItsExactPose) {
    StartAsVeteran();
    const Camera& camera = *Camera::Main();
    const Vec3 home = camera.Position();
    const float fieldOfView = camera.fieldOfView;
    Play("pilot on");
    for (int chomp = 0; chomp < 6; ++chomp) {
        // Each chomp is charged as soon as the last one ends, so an error in restoring the pose
        // could add up over the six.
        Play("call PlayerStats.MaxOutChompCharge\nuntil PlayerStats.IsChomping == true 60\nwait 0.1");
        EXPECT_LT(camera.fieldOfView, fieldOfView);
        Play("until PlayerStats.IsChomping == false");
    }
    EXPECT_TRUE(driver.RunUntil([&] { return camera.Position() == home && camera.fieldOfView == fieldOfView; }, 3));
}

TEST_F(RunTest, TheGroundStopsAtDeathGoesOnAfterAReviveAndSlowsOnAWin) {
    GiveCoins();
    StartAsVeteran();
    DieAndAwaitOffer();
    // After the win the speed settles near 0.1; the wait proves that it does not merely pass below
    // 0.11 on its way to 0.
    Play(R"(until BackgroundScroller.SpeedMultiplier == 0 5
            tap RevivePanel.reviveCoinsButton
            until BackgroundScroller.SpeedMultiplier == 1
            until GameManager.isGameOver == false
            call GameManager.EndGame true
            until BackgroundScroller.SpeedMultiplier < 0.11
            wait 1
            expect BackgroundScroller.SpeedMultiplier > 0.09)");
}

TEST_F(RunTest, TheWalletShowsInALabelBoundToIt) {
    GiveCoins();
    StartAsVeteran();
    Object& label = Spawn(Content::BuildTemplate(ParseYaml(
        "components: {Label: {}, DataBinding: {m_propertyName: Label/text, m_dataPath: Currency/Coins}}", "test")));
    EXPECT_EQ(label.Get<Label>()->text, "500");
    InventoryManager::AddCurrency(InventoryManager::kCoins, 25);
    // No step runs in between, so the label has to follow the currency at once: 500 + 25.
    EXPECT_EQ(label.Get<Label>()->text, "525");
}

TEST_F(RunTest, TheIntroManagerTakesAndGivesTheControls) {
    StartAsVeteran();
    GameIntroManager& intro = CreateObject("Intro").Add<GameIntroManager>();
    intro.PlayerControl = Find<PlayerController>();
    intro.StopEverything();
    EXPECT_FALSE(intro.PlayerControl->IsEnabled());
    intro.FinishIntro();
    EXPECT_TRUE(intro.PlayerControl->IsEnabled());
}

TEST(RunMath, RoundsToMultiplesAndWrapsAnglesOnce) {
    EXPECT_EQ(GameManager::RoundIntCeil(495, 10), 500);
    // -0.5 rounds up to 0, not away from zero to -10.
    EXPECT_EQ(GameManager::RoundIntCeil(-5, 10), 0);
    // Halves go to the even multiple: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(GameManager::RoundInt(25, 10), 20);
    EXPECT_EQ(GameManager::RoundInt(35, 10), 40);
    // At most one turn is added or taken: 270 - 360 = -90, while -540 + 360 stops at -180.
    EXPECT_EQ(GameManager::GetMinAngle({180, 270, -540}), Vec3(180, -90, -180));
}

TEST_F(RunTest, ReleaseBuildsHaveNoDebugTools) {
    StartAsVeteran();
    Play("expect texts lacks \"DPS\"");
}

}  // namespace
}  // namespace vmag
