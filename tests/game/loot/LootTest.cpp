/*
 * Plays the loot of a loaded level from the drop to its effect: coins and gems reach the run's
 * purse and are banked into the lasting wallet, while powerups, cores, health and charge change
 * the machine. Shortly after the level starts, the luck handler rolls its seeds and plans the
 * drops, which the pickup controller then hands out kill by kill. Tests of that plan therefore
 * change the settings before any time runs, and the others mostly step once first. Ranges are
 * often given equal ends, or chances of 0 or above 1, so that random rolls cannot change the
 * outcome.
 */
#include "game/armory/WeaponLevelControl.h"
#include "game/loot/BadLuckProtector.h"
#include "game/loot/ChompChargePickup.h"
#include "game/loot/CurrencyControl.h"
#include "game/loot/CurrencyDropControl.h"
#include "game/loot/CurrencyPickup.h"
#include "game/loot/CurrencyProvider.h"
#include "game/loot/HealthPickup.h"
#include "game/loot/LuckHandler.h"
#include "game/loot/PickupController.h"
#include "game/loot/TestPowerupSpawner.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/weapons/IRunnerAbilities.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "game/weapons/VormagantAutoFire.h"
#include "support/QuietLevelTest.h"

namespace vmag {
namespace {

using EnemyType = CurrencyProvider::CoinCheckEnemyType;

class LootTest : public QuietLevelTest {
protected:
    static int CoinsAbout() { return Count(FindAll<CurrencyPickup>()); }
    // Has to be called before the luck handler makes its roll, which happens about half a second
    // into the level.
    void UseDropSet(const std::string& json) {
        DropSetText& file = Content::CreateAsset<DropSetText>();
        file.text = json;
        luck.DropSetFile = file;
    }
    // One that does nothing when collected.
    _PickupBase& BuildPickup(Vec3 position, const std::string& fields) {
        auto& pickup = BuildWith<CurrencyPickup>("{CurrencyType: XP, " + fields + "}");
        pickup.SetPosition(position);
        return pickup;
    }

    // The order of these members matters: drops is reached through purse, so purse must be
    // initialized first.
    CurrencyProvider& purse = The<CurrencyProvider>();
    CurrencyDropControl& drops = *purse.currencyDropControl;
    LuckHandler& luck = The<LuckHandler>();
};

TEST_F(LootTest, DropsReachThePurseFromAnywhereAndTheWalletOnlyWhenBanked) {
    Step();
    // The upper end is exclusive, so the boss drops exactly 12 coins; the gem makes the 13 pickups
    // counted below. A zero chance for the first kind of coin leaves the second, whose value the
    // sum uses.
    drops.bossEnemyMinMaxDrops = {12, 13};
    drops.Coins.at(0).dropChance = 0;
    purse.CheckForCoinDrop(EnemyType::Boss, {2.6f, 4.5f, 0});
    purse.PerformGemDrop({-2.6f, 4.5f, 0});
    EXPECT_EQ(CoinsAbout(), 13);
    ASSERT_TRUE(RunUntil([] { return CoinsAbout() == 0; }, 5));

    purse.AddRewardCoins(120);
    EXPECT_EQ(purse.GetCoinAmount(), 120 + 12 * drops.Coins.at(1).coinValue);
    // Up to here everything is in the run's purse alone, and nothing has been saved.
    EXPECT_FALSE(Preferences::Has("save.currency"));
    // Banking a second time must not pay again, as when a player taps the button twice.
    for (int tap = 0; tap < 2; ++tap) {
        purse.AddCoins();
        purse.AddGems();
        EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), purse.GetCoinAmount());
        EXPECT_EQ(CurrencyControl::Instance()->GemCount(), 1);
    }
}

TEST_F(LootTest, AWonRunBanksWhatComesLaterInTheFrameItComes) {
    Step();
    purse.AddRewardCoins(120);
    purse.CollectPhysicalGem(1);
    // This banks at once what the purse already holds, hence 120 without a step. What is collected
    // afterwards follows within one frame: 120 + 5 + 5 = 130.
    purse.BankFromNowOn();
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), 120);
    purse.CollectPhysicalCoin(5);
    purse.CollectPhysicalCoin(5);
    purse.CollectPhysicalGem(1);
    Step();
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), 130);
    EXPECT_EQ(CurrencyControl::Instance()->GemCount(), 2);
    // The purse has already been banked in full, so the usual banking calls must add nothing on
    // top.
    purse.AddCoins();
    purse.AddGems();
    Step();
    EXPECT_EQ(CurrencyControl::Instance()->CoinCount(), 130);
    EXPECT_EQ(CurrencyControl::Instance()->GemCount(), 2);
}

TEST_F(LootTest, DropsStopAtTheirCaps) {
    Step();
    drops.eliteEnemyDropPercent = 2;
    drops.normalEnemyDropPercent = 0;
    // One enemy could give up to 8, but the overall limit of 3 comes first, and the second elite
    // cannot raise it.
    drops.eliteEnemyPerMaxDrops = 8;
    drops.eliteEnemyOverallMaxDrops = 3;
    purse.ApplyLuckSeed(0);
    purse.CheckForCoinDrop("SwarmEnemy_3", kZero);
    EXPECT_EQ(CoinsAbout(), 0);
    for (int i = 0; i < 2; ++i) purse.CheckForCoinDrop("EliteSwarmEnemy_0", kZero);
    EXPECT_EQ(CoinsAbout(), 3);

    for (int i = 0; i < 10; ++i) purse.PerformGemDrop(kZero);
    // A purse this full stops even the boss from dropping coins, so only the gems, held to their
    // own limit, join the 3 coins. No frame passes here, so no pickup is collected and the count
    // stays exact.
    purse.CollectPhysicalCoin(100000);
    purse.CheckForCoinDrop(EnemyType::Boss, kZero);
    EXPECT_EQ(CoinsAbout(), 3 + drops.maxGemDrops);
}

TEST_F(LootTest, LuckIsRolledOnceWithABumpAfterABadRoll) {
    // A modifier of -1 drags a roll down to 0. The stored 0.1 counts as a bad roll and earns a
    // bump that lifts the new seed to its top, 1; the stored 0.25 earns none and ends at 0.
    UseDropSet(R"({"LuckModifier": -1})");
    luck.MaxAwayMinutes = 0;
    luck.OtherSeeds = {{.Name = "Bad", .LuckBumpMax = 4}, {.Name = "Fair", .Seed = 0.5f, .LuckBumpMax = 4}};
    Preferences::SetFloat("BadSeed", 0.1f);
    Preferences::SetFloat("FairSeed", 0.25f);
    // The roll falls between 0.4 and 0.6 seconds, which leaves time to set up the seeds above.
    RunFor(0.4f);
    EXPECT_FALSE(Preferences::Has("MainSeed"));
    RunFor(0.2f);
    EXPECT_TRUE(Preferences::Has("MainSeed"));
    EXPECT_EQ(Preferences::GetFloat("BadSeed"), 1);
    EXPECT_EQ(Preferences::GetFloat("FairSeed"), 0);
    EXPECT_EQ(luck.OtherSeeds[1].Seed, 0);
}

TEST_F(LootTest, ThePlanKeepsToItsStretchOfTheLevelAndIsSpentOnce) {
    // 50 drops are asked for but a wave may carry only one, so each wave between 0.3 and 0.6 of
    // the level gets exactly one and the others none. The second entry sets no minimum, and its
    // plan stays empty.
    UseDropSet(R"({"Drops": [{"Name": "Super Drop", "MinDrops": 50, "MaxDrops": 50, "StartDrops": 0.3, "EndDrops": 0.6,
                              "CapPerWave": 1, "EarlyWeighting": 1}, {"Name": "Never", "MaxDrops": 5}]})");
    RunFor(1.7f);
    auto& controller = The<PickupController>();
    for (const auto& [wave, planned] : controller.allDropsInWaves.at(0)) {
        const float completion = The<W_WaveController>().CompletionAtID(wave, false);
        EXPECT_EQ(planned, completion >= 0.3f && completion <= 0.6f ? 1 : 0) << wave;
    }
    EXPECT_TRUE(controller.allDrops.at(1).empty());

    controller.EnablePowerupPickups = true;
    // A copy, because handing out a drop spends it from the controller's own plan while the loop
    // is still running.
    const auto carriers = controller.allDrops.at(0);
    ASSERT_FALSE(carriers.empty());
    for (const auto& carrier : carriers) EXPECT_TRUE(controller.CheckForPowerupDrop(carrier, kUp));
    EXPECT_FALSE(controller.CheckForPowerupDrop(carriers[0], kUp));
}

TEST_F(LootTest, WithoutAPlanAKillDropsByTheWavesChances) {
    Step();
    auto& controller = The<PickupController>();
    controller.EnablePowerupPickups = controller.UsePityChance = true;
    controller.LevelUpPowerup = "LevelUp Drop";
    controller.WeaponSwitchPowerups = {"", "", "Super Drop"};
    controller.WeaponIDs = {0, 1, 2};
    controller.PityChanceIncreaseMinMax = {2, 2};
    controller.PickupsPerWave = {{.Pickups = {{PickupType::PickupTypes::WeaponSwitch, {2, 2}}, {}}}};
    // Stands for one kill by an enemy that carries no planned drop. Within this test the name
    // hides the fixture's member.
    const auto drops = [&] { return controller.CheckForPowerupDrop({}, kUp); };

    WeaponLevelControl::Instance()->UnlockWeapon(0);
    EXPECT_FALSE(drops()) << "there is no other weapon to switch to";
    WeaponLevelControl::Instance()->UnlockWeapon(2);
    EXPECT_TRUE(drops());
    EXPECT_FALSE(drops());

    // The gun's level is now below what the wave asks for, which brings one pity drop; the next
    // kill gives nothing again.
    controller.PickupsPerWave[0].PowerCheck = 5;
    EXPECT_TRUE(drops()) << "a gun that lags behind is pitied";
    EXPECT_FALSE(drops());
}

TEST_F(LootTest, TheCollectablePlanSpreadsItsChargeOverTheWaves) {
    // 9.5 rounds up to 10 charges, and at 0.3 a piece each takes 4 collectables, since 3 would
    // give only 0.9. That makes 40.
    luck.m_minMaxChomps = {9.5f, 9.5f};
    luck.m_roundChomps = true;
    luck.m_chompChargePerCollectable = 0.3f;
    // The weight falls from 1 to 0 within the first hundredth of the level, which puts the whole
    // plan into wave 0.
    luck.m_overrideWeighting.keys = {{0, 1}, {0.01f, 0}};
    RunFor(0.6f);
    EXPECT_EQ(luck.m_chompCollectableDrops.at(0), 10 * 4);

    The<W_WaveController>().CurrentWaveID = 0;
    int paidKills = 0;
    // Far more kills than collectables: the plan must be paid out completely, and not one piece
    // beyond it.
    for (int kill = 0; kill < 1000; ++kill) paidKills += The<PickupController>().CheckForCollectableDrop() > 0;
    EXPECT_EQ(paidKills, 40);
}

TEST_F(LootTest, ACoreSwapsTheWeapon) {
    Step();
    Spawn(*Content::FindTemplate("pickups/core_red"), Head() + kUp);
    EXPECT_TRUE(RunUntil([] { return The<VMagWeaponHolder>().currentWeaponID == 2; }, 4));
}

TEST_F(LootTest, TheProtectorTakesTheCoreGunToItsTopLevel) {
    Step();
    const auto& gun = The<VMagWeaponHolder>();
    int dropped = 0;
    for (int kill = 0; kill < 400; ++kill) {
        if (!BadLuckProtector::instance->OnEnemyKill()) continue;
        PlayerPooler::SharedInstance->SpawnPoolObject("LevelUp Drop", {2.5f, 4.5f, 0});
        ++dropped;
        // The gun starts at level 1, so after n drops it stands at n + 1. A drop past the top
        // level would wait here for a level that never comes, so this also checks that the
        // protector stops in time.
        ASSERT_TRUE(RunUntil([&] { return gun.CurrentLevel() == dropped + 1; }, 4));
    }
    EXPECT_EQ(gun.CurrentLevel(), gun.maxLevel);
}

TEST_F(LootTest, TheSpawnerDropsASuperThatFallsToTheMachine) {
    Step();
    auto& spawner = The<TestPowerupSpawner>();
    // A single spawn point fixes where the super appears, in the middle, where it can fall to a
    // machine that nobody steers.
    spawner.spawnpoints = {spawner.Owner().FindChild("Middle")};
    spawner.SpawnPowerup();
    EXPECT_TRUE(RunUntil([] { return The<VMagWeaponHolder>().isSuper; }, 10));
}

TEST_F(LootTest, HealthRepairsTheMachine) {
    Step();
    Health& health = *The<PlayerStats>().Get<Health>();
    health.currentHealth = 50;
    Spawn(*Content::FindTemplate("pickups/health"), Head() + kUp * 4.f);
    // Set after the spawn but before time runs, while the pickup is still 4 units above the head.
    The<HealthPickup>().HealAmount = 20;
    EXPECT_TRUE(RunUntil([&] { return health.currentHealth == 70; }, 4));
}

TEST_F(LootTest, APickupDroppedOutsideDriftsBackIn) {
    Step();
    const float edge = GameManager::Instance->XBounds.y;
    // With both ranges at 0 the machine can neither pull nor collect it, so only the drift can
    // bring it back from 1 outside the edge.
    const auto& pickup = BuildPickup({edge + 1, 3, 0}, "attractingRange: 0, pickUpRange: 0");
    EXPECT_TRUE(RunUntil([&] { return pickup.Position().x < edge - 0.5f; }, 60));
}

TEST_F(LootTest, APickupHomesOnlyWithinItsRangeAndOtherwiseFallsOut) {
    Step();
    // The two lie just inside and just outside the pulling range. Even the near one is not pulled
    // at once: it still falls freely at 0.15 seconds and is attracted by 0.25.
    const auto& near = BuildPickup(Head() + kRight * 2.4f, "isFalling: true");
    const auto& far = BuildPickup(Head() + kRight * 2.6f, "isFalling: true");
    RunFor(0.15f);
    EXPECT_FALSE(near.isAttracted);
    RunFor(0.1f);
    EXPECT_TRUE(near.isAttracted);
    ASSERT_TRUE(RunUntil([&] { return !far.Owner().IsActive(); }, 3));
    EXPECT_LT(far.Position().y, GameManager::Instance->YBounds.x - 2);
    EXPECT_LT(Distance(near.Position(), Head()), 0.5f);
}

TEST_F(LootTest, PiecesShareOneChargeAndShrinkAwayWhenLeft) {
    Step();
    const PlayerStats& machine = The<PlayerStats>();
    const float before = machine.CurrentChompCharge();
    // Each piece is told that it is one of three, so each carries a third and together they give
    // the charge of one kill, not three.
    for (int i = 0; i < 3; ++i)
        PlayEffect("ChompChargePickup", Head() + kUp)->Get<ChompChargePickup>()->SetSpawnedAmount(3);
    // It cannot move and lies out of reach, so its time runs out: it is at half size after 3
    // seconds and gone by 4.1. Its charge must not show up in the sum.
    auto& left = BuildWith<ChompChargePickup>("{UseLifeTime: true, movingSpeed: 0}");
    left.SetPosition({0, 4, 0});
    left.SetSpawnedAmount(1);

    RunFor(3);
    EXPECT_NEAR(machine.CurrentChompCharge() - before, machine.chompChargeOnKill(), 1e-5f);
    EXPECT_NEAR(left.Owner().LocalScale().x, 0.5f, 0.02f);
    RunFor(1.1f);
    EXPECT_FALSE(left.Owner().IsActive());
}

TEST_F(LootTest, AnOlderPickupHoversFallsOnTheMachineAndStartsItsOlderGuns) {
    Step();
    const Object& machine = The<PlayerStats>().Owner();
    const auto& turret = *machine.GetInChildren<IRunnerAbilities>();
    const auto& volley = *machine.GetInChildren<VormagantAutoFire>();
    // Read before the loop, as LevelUp is expected to add one to it. ActivateSuperAttack has to
    // come after LevelUp because it changes the same firing level.
    const int level = volley.FiringLevel;
    const struct {
        const char* message;
        bool autoFire;
        std::function<bool()> heard;
    } pickups[] = {
        {"StartTurret", false, [&] { return turret.TurretOn; }},
        {"LevelUp", true, [&] { return volley.FiringLevel == level + 1; }},
        {"ActivateSuperAttack", true, [&] { return volley.FiringLevel == volley.SuperAttackLevel; }},
    };
    for (const auto& [message, autoFire, heard] : pickups) {
        // Doubled braces come out of the formatting as single ones; only the two empty pairs are
        // filled in, with the message and the flag that sends it to the volley instead of the
        // turret.
        Object& pickup = Build(fmt::format(R"(
            layer: Pickup
            components:
              CircleCollider: {{radius: 0.2}}
              IRunnerPickup: {{HoverDuration: 1, FallSpeed: 4, ForceVomitOnPickup: true, MessageToSend: {}, AutoFirePickup: {}}})",
                                           message, autoFire));
        pickup.SetPosition(Head() + kUp * 2.f);
        RunFor(0.9f);
        EXPECT_EQ(pickup.Position(), Head() + kUp * 2.f) << message;
        EXPECT_FALSE(heard()) << message;
        // The hover ends after 1 second, so by 1.6 the pickup has had 0.6 seconds at speed 4. That
        // is 2.4 units, enough for the 2 down to the head.
        RunFor(0.7f);
        EXPECT_FALSE(pickup.IsActive()) << message;
        EXPECT_TRUE(heard()) << message;
    }
}

}  // namespace
}  // namespace vmag
