/*
 * Plays levels through the panels that interrupt or end a run: pause, card choice, saving notice,
 * revive and result. Most steps are driver scripts that press back, tap by text or by field and
 * wait for a condition, while C++ checks compare the wallet, the preferences and the panels'
 * fields. The fixture's tests start with StartAsVeteran. The two ClosingTheGame tests run their
 * own driver over a temporary folder, finish it and read the saved preferences back. Several tests
 * follow coins from the run's provider to the wallet to show that pay is added once.
 */
#include <nlohmann/json.hpp>

#include "engine/platform/PreferenceFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/PausePanel.h"
#include "game/hud/RevivePanel.h"
#include "game/hud/SegmentedHealtBar.h"
#include "game/levels/LevelLoader.h"
#include "game/loot/CurrencyControl.h"
#include "game/loot/CurrencyProvider.h"
#include "game/loot/SaveManager.h"
#include "game/player/ChompButton.h"
#include "game/upgrades/IntraCard.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/upgrades/IntraLevelUpgradeItem.h"
#include "game/upgrades/IntraLevelUpgradeScreen.h"
#include "game/upgrades/IntraPlayerDeckHolder.h"
#include "packages/services/screens/AccountWidgets.h"
#include "packages/sound/AudioManager.h"
#include "support/PlayedLevelTest.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

class Panels : public PlayedLevelTest {
public:
    // Damage far above any health the tests expect, dealt through the player's own method so that
    // the usual path to the end of a run is taken.
    void Die() { Play("call PlayerStats.DoDamage 9999 false true"); }
    // Waits for the result screen and then 1.3 seconds more, so that its buttons can be tapped and
    // its numbers read.
    void Win() { Play("call GameManager.EndGame true\nuntil texts contains \"VICTORY\"\nwait 1.3"); }
};

TEST_F(Panels, TheBackKeyOpensAndClosesPauseHoweverFastItComes) {
    StartAsVeteran();
    // The second and third presses come with no wait between them, so the panel must close and
    // open again while still moving. With the question about giving up on screen, back dismisses
    // only that question; pause closes with the next press.
    Play(R"(back
            until time-scale == 0 1
            expect texts contains "Acquired Tech / Level 1"
            back
            expect PausePanel.IsOpen == false
            back
            wait 1
            expect texts contains "PAUSED"
            tap "EXIT"
            wait 0.3
            back
            expect texts lacks "GIVE UP?"
            expect PausePanel.IsOpen == true
            back
            until time-scale == 1 1
            expect texts lacks "PAUSED")");
}

// A chomp refuses the pause. A focus lost and given back during one leaves the run going, as the player who came back
// wants; a switch to or from full screen takes the focus only for a moment, and the run then waits in the new screen.
TEST_F(Panels, ASwitchDuringAChompPausesOnceTheChompIsOver) {
    StartAsVeteran();
    // The pilot may drive for a long time before a chomp happens, and the run must not end
    // meanwhile.
    Play("set PlayerStats.isDebugInvincible true");
    // The focus loss goes first because it leaves the run unpaused, which the second round needs
    // in order to reach another chomp.
    for (const bool switching : {false, true}) {
        Play("pilot on\nuntil PlayerStats.IsChomping == true 300\npilot off");
        // The flag is up only while the focus goes and is cleared before it returns, so the panel
        // has to remember that the loss belonged to a switch.
        Screen::SetSwitching(switching);
        Play("focus off\nexpect PausePanel.IsOpen == false");
        Screen::SetSwitching(false);
        Play("focus on\nuntil PlayerStats.IsChomping == false 10\nwait 0.5");
        EXPECT_EQ(PausePanel::Instance->IsOpen, switching) << (switching ? "a switch" : "a focus loss");
    }
}

// Without the focus no frame runs to play the panel's opening, and a repaint is all that draws it: the panel shows as
// it stands once open, the first time as after it was closed, at a switch as at a loss of focus.
TEST_F(Panels, APausePanelThatALossOfFocusOpensShowsWithoutAFrame) {
    StartAsVeteran();
    // The rounds are the first opening, an opening after a close, and one caused by a switch.
    // Getting the focus back does not resume the run; that takes the tap on RESUME, which also
    // leaves the panel closed for the next round.
    for (const bool switching : {false, false, true}) {
        Screen::SetSwitching(switching);
        Play("focus off");
        Screen::SetSwitching(false);
        Play(R"(expect PausePanel.IsOpen == true
                expect texts contains "PAUSED"
                focus on
                wait 0.5
                expect texts contains "PAUSED"
                tap "RESUME"
                until time-scale == 1 2
                wait 0.5
                expect texts lacks "PAUSED")");
    }
}

TEST_F(Panels, ClosingPauseAtOnceLeavesTheSoundsPlaying) {
    StartAsVeteran();
    bool paused = false;
    // Keeps the last state announced. The handler refers to a local variable, so it has to be
    // unsubscribed before the test returns.
    AudioManager::Instance()->OnAudioPaused.Subscribe(&driver, [&](bool now) { paused = now; });
    // The second press arrives before the opening is over. A pause of the sounds that was still
    // due must not come after the close, hence the wait before the check.
    Play("back\nback\nwait 0.5");
    EXPECT_FALSE(paused);
    Play("back\nwait 0.5");
    EXPECT_TRUE(paused);
    AudioManager::Instance()->OnAudioPaused.Unsubscribe(&driver);
}

TEST_F(Panels, PauseLocksNestAndTheEndOfARunRefusesIt) {
    StartAsVeteran();
    // Locks are counted: after two locks and one release, back is still refused, and only the
    // second release enables pause again. After EndGame, back is refused without any lock.
    Play(R"(call PausePanel.FlagPauseDisabled true
            call PausePanel.FlagPauseDisabled true
            call PausePanel.FlagPauseDisabled false
            back
            expect PausePanel.IsOpen == false
            call PausePanel.FlagPauseDisabled false
            expect PausePanel.pauseEnabled == true
            call GameManager.EndGame true
            back
            expect PausePanel.IsOpen == false)");
}

TEST_F(Panels, PauseListsEachCardTaken) {
    StartAsVeteran();
    const auto& cards = IntraLevelUpgradeHandler::Instance->unifiedUpgradeDeck.cards;
    IntraPlayerDeckHolder::Instance->AddCard(cards.at(0));
    // The panel is opened once per card, so the list must grow from 1 to 2 without repeating the
    // first card.
    Play("back\nwait 0.5\nexpect PausePanel.upgradeItems == 1\nback\nwait 0.5");
    IntraPlayerDeckHolder::Instance->AddCard(cards.at(1));
    Play("back\nwait 0.5\nexpect PausePanel.upgradeItems == 2\nexpect texts lacks \"No tech\"");
    // Item 1 is the second card taken, so the list keeps the order in which cards were added.
    Play("tap PausePanel.upgradeItems.1\nexpect texts contains \"" + cards.at(1)->Name() + "\"");
}

// Each card's words at their full size, with the most that its tag can say: the lines clear of the frame below, the
// title clear of the tag.
TEST_F(Panels, EveryCardsWordsStayInsideItsCard) {
    StartAsVeteran();
    Play("call IntraLevelUpgradeHandler.ShowUpgradeScreen\nuntil texts contains \"Choose an upgrade\" 10\nwait 1");
    const auto item = Find<IntraLevelUpgradeScreen>()->upgradeButtons.at(0);
    // Moves a rectangle from a label's own space into that of its parent, by adding the label's
    // position. The title and the tag can be compared this way only while they share a parent and
    // are neither scaled nor turned.
    const auto inFace = [](Label& label, Rect rect) {
        const Vec3 at = label.Owner().LocalPosition();
        return Rect{rect.x + at.x, rect.y + at.y, rect.width, rect.height};
    };
    for (const auto& card : IntraLevelUpgradeHandler::Instance->unifiedUpgradeDeck.cards) {
        // The longest count the tag can show: a card with a maximum of 5 is shown with 4 owned,
        // and one without a positive maximum with 99.
        item->ShowCard(*card, card->maxAmount > 0 ? card->maxAmount - 1 : 99);
        Play("wait 0.1");
        Label& body = *item->descriptionText;
        const Rect bodyBox = UiRect::Of(body.Owner()).LocalRect();
        // The text is measured as wrapped to the width of its box, so a word or two more can add a
        // whole line.
        EXPECT_LE(body.TextHeight(bodyBox.width), bodyBox.height) << card->Name() << " needs smaller type";

        Label& owned = *item->ownedText;
        Label& name = *item->text;
        const Rect title = inFace(name, name.BoundsIn(UiRect::Of(name.Owner()).LocalRect()));
        const Rect tag = inFace(owned, owned.BoundsIn(UiRect::Of(owned.Owner()).LocalRect()));
        EXPECT_GE(tag.x - title.Max().x, 16) << card->Name() << ": " << owned.text;
    }
}

// The notice that saving fails comes in the middle of a run, and leaves the controls and the health bar in view.
TEST_F(Panels, TheNoticeThatSavingFailsCoversNoControl) {
    Play("sign-in player@example.com");
    StartAsVeteran();
    Preferences::SavingFailed.Raise();
    Play("wait 1\nexpect texts contains \"cannot be saved\"");
    // Takes the corners to screen space, since the notice, the button and the bar have different
    // parents and their local rectangles cannot be compared.
    const auto onScreen = [](Object& object) {
        UiRect& rect = UiRect::Of(object);
        return Rect::FromCorners(rect.LocalToScreen(rect.LocalRect().Min()),
                                 rect.LocalToScreen(rect.LocalRect().Max()));
    };
    // Strict comparisons, so rectangles that only touch do not overlap: one ending at x = 10 and
    // one beginning there are apart.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
    };
    const Rect notice = onScreen(Find<SavingNotice>()->banner->Owner());
    // The notice spans nearly the width, so the button's side makes no difference.
    EXPECT_FALSE(overlap(notice, onScreen(Find<ChompButton>()->Owner())));
    EXPECT_FALSE(overlap(notice, onScreen(Find<SegmentedHealtBar>()->Owner())));
}

TEST_F(Panels, TheSwitchesOfPauseOutlastARestart) {
    StartAsVeteran();
    // Offset movement is switched off first, so that the single tap on the mode has a known
    // result, on. After the restart the mode and both sound switches must still hold, and the
    // reopened panel must show them.
    Play(R"(set PlayerController.useOffsetMovement false
            back
            wait 0.5
            tap PausePanel.musicSlashImage
            tap PausePanel.sfxSlashImage
            tap "Follow Mode"
            tap "RESTART"
            wait 1
            expect time-scale == 1
            expect PlayerController.useOffsetMovement == true
            expect pref:MusicEnabled == 0
            expect pref:SFXEnabled == 0
            back
            wait 0.5
            expect texts contains "Follow Mode: Offset")");
    // The slash is drawn when the music is off, which matches the stored 0.
    EXPECT_TRUE(PausePanel::Instance->musicSlashImage->IsEnabled());
    Play(R"(tap "EXIT"
            wait 0.5
            tap "LEAVE"
            until scene == "MainMenu" 2)");
}

TEST_F(Panels, AHundredCoinsBuyOneReviveWithAFullBar) {
    StartAsVeteran();
    CurrencyControl::Instance()->OverrideCoins(100);
    Die();
    // Invincibility covers the seven seconds after the revive, so a DEFEAT in that time could come
    // only from the old offer still running out.
    Play(R"(expect SegmentedHealtBar.segmentsLeft == 0
            until texts contains "REVIVE?"
            wait 0.5
            tap RevivePanel.reviveCoinsButton
            until GameManager.isGameOver == false 5
            expect CurrencyControl.CoinCount == 0
            expect SegmentedHealtBar.segmentsLeft == 6
            call PlayerStats.SetDebugInvincible true
            wait 7
            expect texts lacks "DEFEAT"
            call PlayerStats.SetDebugInvincible false)");
    Die();
    // The offer takes about six seconds to run out, as the next test shows, so a defeat within
    // five means that no second one was made.
    Play("until texts contains \"DEFEAT\" 5");
}

TEST_F(Panels, NinetyNineCoinsBuyNothingAndTheOfferRunsOut) {
    StartAsVeteran();
    CurrencyControl::Instance()->OverrideCoins(99);
    Die();
    // Asking for the revive with one coin too few must change nothing: the offer goes on. The exit
    // button opens between 2.5 and 3.5 seconds, and the defeat comes between 5.9 and 6.9.
    Play(R"(until texts contains "REVIVE?"
            wait 2.5
            call RevivePanel.DoRevivePlayerCoins
            expect RevivePanel.reviveExitButton.interactable == false
            wait 1
            expect RevivePanel.reviveExitButton.interactable == true
            wait 2.4
            expect texts lacks "DEFEAT"
            until texts contains "DEFEAT" 1
            wait 1
            expect texts lacks "NEXT STAGE")");
    // The 99 coins are untouched and the lost run still adds what it collected.
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), 99 + CurrencyProvider::Instance->GetCoinAmount());
    Play("tap \"TRY AGAIN\"\nuntil GameManager.isGameOver == false 1");
}

TEST_F(Panels, AWinBanksItsPurseAndItsBonusOnce) {
    // Stages count from 0, so stage 3 is shown as "Level 4"; the second argument selects Hard.
    StartAsVeteran(3, 1);
    CurrencyControl::Instance()->OverrideCoins(0);
    Win();
    const int purse = CurrencyProvider::Instance->GetCoinAmount();
    const int bonus = LevelLoader::Instance->GetAdRewardCoinAmount();
    // If either amount were zero, the sums below could not tell a single payment from a missing or
    // a double one.
    ASSERT_GT(purse, 0);
    ASSERT_GT(bonus, 0);
    // The purse is already in the wallet when the result screen shows; only the bonus waits for
    // its button.
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), purse);
    const auto panel = Find<GameOverPanel>();
    EXPECT_EQ(panel->coinAmountText->text, std::to_string(purse));
    Play("expect texts contains \"Level 4 - Hard\"\ntap \"CLAIM BONUS\"\nwait 0.5\ntap \"COLLECT\"");
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), purse + bonus);
    // The panel's total is what the wallet gained.
    EXPECT_EQ(panel->coinAmountText->text, std::to_string(purse + bonus));

    // Both buttons in the same frame: the first one decides, so the game goes to the menu, and
    // leaving must not pay the purse or the bonus again.
    panel->OnBackMenuBtnClicked();
    panel->OnNextStageBtnClicked();
    EXPECT_TRUE(LevelLoader::Instance->isLoadingNextLevel);
    Play("until scene == \"MainMenu\" 1");
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), purse + bonus);
}

// Closing the window ends the main loop, after which the game shuts down as the driver does when it finishes.
TEST(ClosingTheGame, AfterAWinKeepsTheWinWithItsPay) {
    const auto run = [](Driver& driver, const std::string& script) {
        std::istringstream lines(script);
        driver.RunScript(lines, "script");
    };
    struct Moment {
        const char* name;
        const char* beforeTheCount;
        const char* afterIt;
        bool claimsBonus;
    };
    // Each moment closes the game at another point after the win. The first one closes before the
    // result screen appears, so the win and its pay must be stored by then. The last goes on to
    // the menu, where a second payment would show.
    const Moment moments[] = {
        {"as the machine flies out", "wait 0.5", "", false},
        {"as the result screen opens", "until texts contains \"VICTORY\"", "", false},
        {"after the bonus", "until texts contains \"VICTORY\"\nwait 1.3\ntap \"CLAIM BONUS\"\nwait 0.5",
         "tap \"COLLECT\"\nwait 0.5", true},
        {"in the menu", "until texts contains \"VICTORY\"\nwait 1.3", "tap \"MENU\"\nuntil scene == \"MainMenu\" 2",
         false},
    };
    for (const Moment& moment : moments) {
        // A new folder for each moment, so neither coins nor completed stages carry over from the
        // one before.
        const TemporaryFolder folder;
        int pay = 0;
        {
            std::ostringstream output;
            Driver driver({.game = {.dataFolder = folder.Path()}}, output);
            run(driver,
                R"(set pref:save.currency "{\"Coins\":100}"
                    set pref:tutorialCompleted 1
                    set pref:TutorialChargePickupComplete 1
                    set pref:TutorialChompComplete 1
                    play 0 0
                    wait 1.5
                    call GameManager.EndGame true)");
            run(driver, moment.beforeTheCount);
            // Read before the last script, which may leave the level for the menu. The bonus is
            // not part of the provider's amount and is added by hand.
            pay = CurrencyProvider::Instance->GetCoinAmount();
            if (moment.claimsBonus) pay += LevelLoader::Instance->GetAdRewardCoinAmount();
            run(driver, moment.afterIt);
            driver.Finish();
        }
        ASSERT_GT(pay, 0);
        // Loaded only after the driver has finished and gone out of scope, so this is what reached
        // the folder and not what the game held in memory.
        const PreferenceMap saved = PreferenceFile(folder.Path()).Load();
        const std::string& wallet = std::get<std::string>(saved.at(CurrencyData::SaveKey));
        EXPECT_EQ(std::get<int>(saved.at("levelCompleted")), 1) << moment.name;
        EXPECT_EQ(std::get<int>(saved.at("Frontier_Stage0_CompletedTime0:")), 1) << moment.name;
        EXPECT_EQ(nlohmann::json::parse(wallet).at("Coins"), 100 + pay) << moment.name;
    }
}

// The revive is paid for from the wallet, and the pay of a lost run waits for the screen that ends it.
TEST(ClosingTheGame, OnTheDefeatScreenKeepsItsPayOnce) {
    const auto run = [](Driver& driver, const std::string& script) {
        std::istringstream lines(script);
        driver.RunScript(lines, "script");
    };
    struct Moment {
        const char* name;
        const char* toTheScreen;
        int revives;
        const char* afterIt;
    };
    // The four ways to the defeat screen. An empty toTheScreen lets the offer run out by itself,
    // which the wait of up to 10 allows for. After a revive the machine is destroyed a second
    // time.
    const Moment moments[] = {
        {"when the offer is declined", "call RevivePanel.DisableRevivePanel", 0, ""},
        {"when the offer runs out", "", 0, ""},
        {"after a revive",
         "tap RevivePanel.reviveCoinsButton\nuntil GameManager.isGameOver == false 5\n"
         "call PlayerStats.DoDamage 9999 false true",
         1, ""},
        {"in the menu", "call RevivePanel.DisableRevivePanel", 0,
         "wait 1\ntap \"MENU\"\nuntil scene == \"MainMenu\" 2"},
    };
    for (const Moment& moment : moments) {
        const TemporaryFolder folder;
        int coins = 0;
        int gems = 0;
        {
            std::ostringstream output;
            Driver driver({.game = {.dataFolder = folder.Path()}}, output);
            run(driver,
                R"(set pref:save.currency "{\"Coins\":150,\"Gems\":10}"
                    set pref:tutorialCompleted 1
                    set pref:TutorialChargePickupComplete 1
                    set pref:TutorialChompComplete 1
                    play 2 0
                    wait 1.5
                    call PlayerStats.DoDamage 9999 false true
                    until texts contains "REVIVE?")");
            run(driver, moment.toTheScreen);
            run(driver, "until texts contains \"DEFEAT\" 10");
            // Counted once the defeat screen is up, when the run can collect nothing more, and
            // before a moment that goes on to the menu.
            coins = CurrencyProvider::Instance->GetCoinAmount();
            gems = CurrencyProvider::Instance->GetGemAmount();
            run(driver, moment.afterIt);
            driver.Finish();
        }
        ASSERT_GT(coins, 0) << moment.name;
        const PreferenceMap saved = PreferenceFile(folder.Path()).Load();
        const auto wallet = nlohmann::json::parse(std::get<std::string>(saved.at(CurrencyData::SaveKey)));
        // With one revive at 100 coins, the 150 becomes 50 plus the run's coins; without one it is
        // 150 plus them. Pay added both on the defeat screen and on leaving would show here as too
        // much.
        EXPECT_EQ(wallet.at("Coins"), 150 - moment.revives * RevivePanel::kPrice + coins) << moment.name;
        EXPECT_EQ(wallet.at("Gems"), 10 + gems) << moment.name;
    }
}

TEST_F(Panels, TheRunTimeRoundsUpIntoTheNextMinute) {
    StartAsVeteran();
    Win();
    const auto panel = Find<GameOverPanel>();
    // The timer is caught just short of a minute, between 59.6 and 60 seconds, where rounding the
    // seconds alone would give 60 with no minute carried.
    ASSERT_TRUE(driver.RunUntil([&] { return panel->bonusPointsTimer >= 59.6f; }, 70));
    panel->StartCountingTime();
    Play("wait 1\nexpect GameOverPanel.timeText.text == \"01:00\"");
}

TEST_F(Panels, SomeStagesMarkTheirWin) {
    StartAsVeteran(4);
    Win();
    // This win stores a mark of its own and shows no congratulations, unlike the one on stage 9
    // below.
    EXPECT_EQ(Preferences::GetInt("feedback2"), 1);
    EXPECT_EQ(Preferences::GetInt("feedback1"), 0);
    Play("expect texts lacks \"CONGRATULATIONS\"");

    // This stage opens with an offer of cards, which the win cuts short.
    StartAsVeteran(9);
    Win();
    // The congratulations must also go away by themselves, within five seconds and without a tap.
    Play("expect texts contains \"CONGRATULATIONS\"\nuntil texts lacks \"CONGRATULATIONS\" 5");
}

}  // namespace
}  // namespace vmag
