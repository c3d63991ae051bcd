/*
 * Drives the upgrade loop in a quiet level: a finished wave drops a bolt, enough bolts open the
 * card screen, a tapped card joins the player's deck, and the next wave is released. The fixture
 * ends waves itself by raising OnWaveEnd. Later tests follow card stats into the health and the
 * gun, and check enemy health scaling and the stat arithmetic. StartLevel must come before the
 * first EndWave, since it installs the cadence and resets the wave count.
 */
#include "engine/ui/Label.h"
#include "game/hud/RevivePanel.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/upgrades/IntraLevelEnemyHealthScaler.h"
#include "game/upgrades/IntraLevelStatDisplay.h"
#include "game/upgrades/IntraLevelStatHolder.h"
#include "game/upgrades/IntraLevelUpgradeCadence.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/upgrades/IntraLevelUpgradeItem.h"
#include "game/upgrades/IntraLevelUpgradeNotification.h"
#include "game/upgrades/IntraLevelUpgradeScreen.h"
#include "game/upgrades/IntraPlayerDeckHolder.h"
#include "game/weapons/VMagIntraWeaponHolder.h"
#include "support/QuietLevelTest.h"
#include "support/Target.h"

namespace vmag {
namespace {

class UpgradesTest : public QuietLevelTest {
protected:
    void StartLevel(const std::string& cadence) {
        // Set before the first step, so the handler begins with this cadence. The wave is zeroed
        // after that step, so the first EndWave reports wave 1.
        handler.upgradeCadence = BuildAsset<IntraLevelUpgradeCadence>(cadence);
        Step();
        waves.CurrentWaveID = 0;
    }
    void EndWave() {
        ++waves.CurrentWaveID;
        W_WaveController::OnWaveEnd.Raise();
    }
    bool RunToRelease() {
        return RunUntil([&] { return waves.CanSpawnNextWave; }, 6);
    }
    bool RunToCards() {
        const bool opened = RunUntil([&] { return handler.CurrentlyUpgrading(); }, 6);
        // Lets some time pass after the opening before callers tap. A test that needs the very
        // moment of opening uses RunUntil directly.
        RunFor(0.6f);
        return opened;
    }
    void TapCard(int index) { Tap(screen.upgradeButtons.at(index)->Get<UiRect>()->ScreenCenter()); }
    static Ref<IntraCard> Card(const std::string& title) { return Content::FindAsset<IntraCard>("cards/" + title); }
    void Take(Ref<IntraCard> card) {
        taken.AddCard(card);
        taken.OnCardAdded();
    }

    W_WaveController& waves = The<W_WaveController>();
    // Has to be declared before bar and screen, which are read through it as the fixture is built.
    IntraLevelUpgradeHandler& handler = The<IntraLevelUpgradeHandler>();
    IntraLevelUpgradeNotification& bar = *handler.upgradeNotification;
    IntraLevelUpgradeScreen& screen = *handler.upgradeScreen;
    IntraPlayerDeckHolder& taken = The<IntraPlayerDeckHolder>();
    Health& health = *The<PlayerStats>().Get<Health>();
};

TEST_F(UpgradesTest, TheCadenceSetsTheSlotsAndTheScreens) {
    StartLevel("upgradeWavePoints: [2, 5, 9]");
    int level = 0;
    // The gaps between the points 2, 5 and 9 give the slots: 2, then 5 - 2 = 3, then 9 - 5 = 4.
    for (const int slots : {2, 3, 4}) {
        EXPECT_EQ(Count(bar.Owner().FindChild("Slots")->GetAllInChildren<UiRect>()), 1 + slots);
        EXPECT_EQ(bar.upgradeLevelText->text, fmt::format("Lvl.{}", ++level));
        for (int bolt = 1; bolt < slots; ++bolt) {
            EndWave();
            EXPECT_FALSE(waves.CanSpawnNextWave);
            ASSERT_TRUE(RunToRelease());
        }
        EndWave();
        ASSERT_TRUE(RunToCards());
        EXPECT_EQ(screen.upgradeAmountText->text, fmt::format("Level {}.", level));
        EXPECT_EQ(Clock::Scale(), 0);
        EXPECT_FALSE(waves.CanSpawnNextWave);

        TapCard(0);
        // This tap follows with no step in between and must not take another card: the deck grows
        // by one per level.
        TapCard(1);
        EXPECT_EQ(taken.playerDeck.DeckSize(), level);
        ASSERT_TRUE(RunToRelease());
        EXPECT_EQ(Clock::Scale(), 1);
    }
    // Past the last point no bolt drops, so nothing is held back and the total stays at 2 + 3 + 4
    // = 9.
    EndWave();
    EXPECT_TRUE(waves.CanSpawnNextWave);
    EXPECT_FALSE(RunToCards());
    EXPECT_EQ(handler.totalBolts, 9);
}

TEST_F(UpgradesTest, TheInitialScreenCountsAsLevelOneButUsesUpNoPoint) {
    StartLevel("{upgradeWavePoints: [1], offerInitialUpgrade: true}");
    ASSERT_TRUE(RunToCards());
    EXPECT_EQ(screen.upgradeAmountText->text, "Level 1.");
    TapCard(2);
    RunFor(2);
    // The opening offer was level 1 but left the point at wave 1 unused, so this wave end opens
    // level 2.
    EndWave();
    ASSERT_TRUE(RunToCards());
    EXPECT_EQ(screen.upgradeAmountText->text, "Level 2.");
}

TEST_F(UpgradesTest, ALimitedCardNeverReturnsAndAnEmptyOfferIsSkipped) {
    StartLevel("upgradeWavePoints: [1, 2, 3]");
    handler.unifiedUpgradeDeck.cards = {Card("Headshot"), Card("Burst Fire")};
    for (const Ref<IntraCard>& card : handler.unifiedUpgradeDeck.cards) card->SetMaxAmount(1);
    // Each card may be taken once: two are on offer, then one, and the third point finds none.
    for (const int offered : {2, 1}) {
        EndWave();
        ASSERT_TRUE(RunToCards());
        EXPECT_EQ(Count(screen.Owner().GetAllInChildren<IntraLevelUpgradeItem>()), offered);
        TapCard(0);
        ASSERT_TRUE(RunToRelease());
    }
    EXPECT_EQ(taken.playerDeck.CopiesOf(Card("Headshot")), 1);
    EndWave();
    EXPECT_TRUE(RunToRelease());
    EXPECT_FALSE(screen.Owner().IsActive());
}

TEST_F(UpgradesTest, NoBoltDropsWithoutPointsOrAfterAWin) {
    StartLevel("{}");
    EndWave();
    EXPECT_TRUE(waves.CanSpawnNextWave);
    handler.upgradeCadence = nullptr;
    EndWave();
    EXPECT_TRUE(waves.CanSpawnNextWave);
    handler.upgradeCadence = BuildAsset<IntraLevelUpgradeCadence>("upgradeWavePoints: [3]");
    GameManager::Instance->isVictory = true;
    // The third EndWave reaches wave 3, the planned point, so only isVictory can keep the bolt
    // from dropping.
    EndWave();
    EXPECT_TRUE(waves.CanSpawnNextWave);
}

TEST_F(UpgradesTest, BoltsCountBeyondTheSlotsAndWhileTheBarIsOff) {
    StartLevel("upgradeWavePoints: [7]");
    for (int wave = 1; wave < 7; ++wave) {
        EndWave();
        ASSERT_TRUE(RunToRelease());
    }
    EndWave();
    // The seventh bolt is due, but the screen does not open while the bar is inactive. The count
    // has to last until the bar returns.
    bar.Owner().SetActive(false);
    EXPECT_FALSE(RunToCards());
    bar.Owner().SetActive(true);
    EXPECT_TRUE(RunToCards());
}

TEST_F(UpgradesTest, ADeathUnderTheOpeningScreenPutsTheOfferOffUntilTheRevive) {
    StartLevel("upgradeWavePoints: [1]");
    EndWave();
    // Stops at the opening itself, without the extra time of RunToCards, so that the death comes
    // while the screen has only just begun to open.
    ASSERT_TRUE(RunUntil([&] { return handler.CurrentlyUpgrading(); }));
    health.currentHealth = 1;
    The<PlayerStats>().DoDamage(50, true, true);
    ASSERT_TRUE(RunUntil([] { return The<RevivePanel>().Owner().IsActive(); }, 10));
    EXPECT_FALSE(screen.Owner().IsActive());

    The<RevivePanel>().DoRevivePlayer();
    // The offer that the death closed comes back after the revive, and its one card brings the
    // deck to 1.
    ASSERT_TRUE(RunToCards());
    EXPECT_EQ(Clock::Scale(), 0);
    TapCard(0);
    EXPECT_EQ(taken.playerDeck.DeckSize(), 1);
    EXPECT_TRUE(RunToRelease());
}

TEST_F(UpgradesTest, TheScreenWaitsForAChompToEnd) {
    StartLevel("upgradeWavePoints: [1]");
    BuildTarget(*this, XY(Head()) + Vec2(2, 3), 0.3f, 100000);
    PlayerStats& machine = The<PlayerStats>();
    machine.MaxOutChompCharge();
    ASSERT_TRUE(RunUntil([&] { return machine.IsPlayerChompAvailable(); }, 2));
    machine.StartChomp(true);
    // Asked for in mid-chomp, so the screen has to wait. When it is up, the chomp must be over and
    // the clock still held at 0.
    handler.ShowUpgradeScreen();
    ASSERT_TRUE(RunToCards());
    EXPECT_FALSE(machine.IsChomping());
    EXPECT_EQ(Clock::Scale(), 0);
}

TEST_F(UpgradesTest, AHealthCardRaisesBothFigures) {
    StartLevel("{}");
    screen.Owner().SetActive(true);
    const Label& label = *screen.Owner().GetInChildren<IntraLevelHealthDisplay>()->Get<Label>();
    health.useLivesSystem = false;
    health.DoDamage(30, false, false);
    EXPECT_EQ(label.text, "70/100");
    // Raising the base by 20 lifts the maximum to 120 and the current health by the same 20, from
    // 70 to 90.
    Take(BuildAsset<IntraCard>(
        "cardEffects: [{type: IntraCardEffectStat, statName: Health, statEffect: 20, effectBaseValue: true}]"));
    EXPECT_EQ(label.text, "90/120");
}

TEST_F(UpgradesTest, TheDeckRaisesEveryStatAndEachReachesTheGun) {
    StartLevel("{}");
    for (const Ref<IntraCard>& card : handler.unifiedUpgradeDeck.cards) Take(card);
    Take(Card("Heavy Rounds"));
    IntraLevelStatHolder& stats = *IntraLevelStatHolder::Instance;
    ASSERT_EQ(Count(stats.intraLevelStats), 16);
    for (const IntraLevelStat& stat : stats.intraLevelStats)
        EXPECT_GT(stat.CurrentValue(), stat.baseValue) << stat.name;

    // Distinct values show a stat that goes to the wrong place.
    for (int i = 1; i < 16; ++i)
        stats.intraLevelStats[i] = {stats.intraLevelStats[i].name, static_cast<float>(i) + 0.75f};
    // The values were written straight into the list, so the change has to be announced by hand.
    IntraLevelStatHolder::OnLevelAction.Raise();
    const auto& gun = The<VMagIntraWeaponHolder>();
    const VMagIntraWeaponAttributes& got = gun.weaponAttributes;
    // Stat i holds i + 0.75. The two shot levels arrive as whole numbers, 6.75 as 7 and 8.75 as 9;
    // the others arrive unchanged.
    EXPECT_THAT((std::vector{got.baseDamge, got.attackSpeed, got.critChance, got.critDamage, got.frontDamage,
                             got.frontShotLevel, got.diagonalDamage, got.diagonalShotLevel, got.burstCount,
                             got.furyLevel, got.rageLevel}),
                testing::ElementsAre(1.75, 2.75, 3.75, 4.75, 5.75, 7, 7.75, 9, 9.75, 10.75, 11.75));
    // Tag values are cut down instead: 12.75 arrives as 12.
    EXPECT_THAT(gun.modifierList.allTags,
                testing::UnorderedElementsAre(ModifierTag{TagName::Ricochet, 12}, ModifierTag{TagName::Headshot, 13},
                                              ModifierTag{TagName::Bounce, 14}, ModifierTag{TagName::Pierce, 15}));
}

TEST_F(UpgradesTest, EnemyHealthTakesOneStepAWave) {
    auto& scaler = The<IntraLevelEnemyHealthScaler>();
    scaler.scaleStorage = BuildAsset<IntraLevelEnemyScaleStorage>("{}");
    const int plain = scaler.GetWantedHealth(0);
    scaler.scaleStorage->enemyHealthMultipliers = {{0, 1}, {2, 2}, {2, 3}, {5, 0.999f}};
    StartLevel("{}");
    // Covers waves 0 to 6. Wave 2 has two entries, but one is taken per wave change, so the factor
    // 3 applies from wave 3. At wave 5, 0.999 times plain is cut to plain - 1.
    for (const int wanted : {plain, plain, 2 * plain, 3 * plain, 3 * plain, plain - 1, plain - 1}) {
        waves.OnWaveChanged.Raise();
        EXPECT_EQ(scaler.GetWantedHealth(0), wanted) << waves.CurrentWaveID;
        ++waves.CurrentWaveID;
    }
}

using StatsTest = SceneTest;

TEST_F(StatsTest, ACombinedNameFindsTheFirstAndLevelsAll) {
    auto& stats = BuildWith<IntraLevelStatHolder>(
        "{intraLevelStats: [[Front, 10, Additive, 0.5, true, Guns], [Side, 10, Multiplicative, 0.5, true, Guns]]}");
    int raised = 0;
    IntraLevelStatHolder::OnLevelAction.Subscribe(&listener, [&] { ++raised; });
    // A combined name finds nothing here, though LevelStat and ValueOf accept it.
    EXPECT_EQ(stats.UpdateStatBonus("Guns", 9), nullptr);
    stats.UpdateStatBonus("Front", 9);
    stats.UpdateBaseValueEffect("Front", 2);
    stats.UpdateBaseValueEffect("Side", 2);

    // Both stats of the group are levelled, and the one returned is the later.
    EXPECT_EQ(stats.LevelStat("Guns"), stats.GetStat("Side"));
    EXPECT_EQ(raised, 2);
    // ValueOf answers for the first of the group: Front adds up to 10 + 2 + 0.5 = 12.5.
    EXPECT_EQ(stats.ValueOf("Guns"), 12.5f);
    // The sum is taken before the factor, though the text shows no brackets round it: (10 + 2) x
    // 1.5 = 18.
    EXPECT_EQ(stats.GetStat(1)->CurrentCalculationString(), "[Base] 10 + [Effector] 2 x (1 + [Mod] 0.5) = 18");
}

}  // namespace
}  // namespace vmag
