/*
 * Checks how stage rewards, saved progress, difficulty, imported world records, player power and
 * enemy health come out of their settings. The first four tests wake a loader over one small world
 * of three stages, pick a stage and difficulty where they need one, and read the results back.
 * Wins pass between the loader and the stored preferences, so a test that needs earlier progress
 * stores it before waking the loader. The last three leave the loader out and work on the world,
 * the profile or the enemy table directly.
 */
#include "game/levels/LevelLoader.h"

#include "engine/platform/Preferences.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/levels/EnemyLevelControl.h"
#include "game/levels/LevelObject.h"
#include "game/levels/PlayerProfile.h"
#include "game/levels/WorldRecords.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

class LevelLoaderTest : public SceneTest {
public:
    // Only stage A spells out difficulties; B and C have just a name and a number, so what they
    // pay or store comes from defaults.
    LevelLoader& Wake() {
        return BuildWith<LevelLoader>(R"({CurrentWorld: {World: {Name: W, MaxDifficultyMultipler: 2, Stages: [
            {Name: A, StageNumber: 0, Difficulties: {Easy: [0, 8, 10, 1], Hard: [0, 0, 0, 1.5]}},
            {Name: B, StageNumber: 1}, {Name: C, StageNumber: 2}]}}})");
    }
};

TEST_F(LevelLoaderTest, StagesPayMoreFurtherOnAndMostForTheFirstWin) {
    LevelLoader& loader = Wake();
    // Stage 0 comes last on purpose: the loader stays on it at difficulty 0, and the checks after
    // the loop count on that.
    for (const auto& [stage, firstWin, repeatable] : {std::tuple{2, 1280, 640}, {1, 1180, 590}, {0, 1000, 500}}) {
        loader.UpdateSelectedLevel(stage, 0);
        EXPECT_EQ(loader.LevelToLoad->rewards.at(0).rewardAmount, firstWin);
        EXPECT_EQ(loader.LevelToLoad->rewards.at(1).rewardAmount, repeatable);
    }
    EXPECT_EQ(loader.GetRewardCoinAmount(false), 0);
    EXPECT_EQ(loader.GetRewardCoinAmount(true), 600);
    EXPECT_EQ(loader.GetAdRewardCoinAmount(), 900);
    // The recorded win uses up the first-win share, so the same victory now pays 200 instead of
    // 600.
    loader.RecordResult(true);
    EXPECT_EQ(loader.GetRewardCoinAmount(true), 200);

    loader.fallOffSecondMultiplier = 0.5f;
    loader.LevelToLoad->CompleteTime[0] = 4;
    EXPECT_EQ(loader.GetRewardCoinAmount(true), 50);
    loader.UpdateSelectedLevel(0, 2);
    // 205 times 1.5, the last number of A's Hard entry, is 307.5; the expected 310 is the next
    // multiple of ten.
    EXPECT_EQ(loader.RewardDropOff(205), 310);
}

TEST_F(LevelLoaderTest, AStageCountsOnceThroughDefeatsAndFurtherWins) {
    LevelLoader& loader = Wake();
    loader.UpdateSelectedLevel(0, 0);
    loader.RecordResult(true);
    // The defeat sets the stage back to Tried but must not erase the win before it: two wins are
    // stored at the end, while the stage counts as completed once.
    loader.RecordResult(false);
    EXPECT_EQ(loader.LevelToLoad->Completion, LevelStage::CompletionState::Tried);
    loader.RecordResult(true);
    loader.SavePlayerLevelProgress();
    EXPECT_EQ(Preferences::GetInt("levelCompleted"), 1);
    EXPECT_EQ(Preferences::GetInt("W_Stage0_CompletedTime0:"), 2);
}

TEST_F(LevelLoaderTest, OnlyWinsOnNormalCompleteAStageForGood) {
    Preferences::SetInt("W_Stage0_CompletedTime0:", 1);
    Preferences::SetInt("W_Stage1_CompletedTime0:", 0);
    // Three wins at difficulty 2 are loaded and kept, yet stage 1 stays incomplete because its
    // count at difficulty 0 is zero. Only stage 0 makes up the total of 1.
    Preferences::SetInt("W_Stage1_CompletedTime2:", 3);
    LevelLoader& loader = Wake();
    EXPECT_EQ(loader.levelCompleted, 1);
    EXPECT_EQ(loader.Stages()[1]->Wins(2), 3);
    EXPECT_TRUE(Preferences::Has("W_Stage2_CompletedTime1:"));
}

TEST_F(LevelLoaderTest, AWeakPlayerMeetsAHigherDifficulty) {
    LevelLoader& loader = Wake();
    loader.UpdateSelectedLevel(0, 0);
    // Stage A's Easy entry holds 8 and 10, and the world's multiplier is 2. Power 9 meets the
    // plain 10, power 0 the full double, 20, and power 6 lands between them at 14.
    for (const auto& [power, difficulty] : {std::pair{0, 20.f}, {6, 14.f}, {9, 10.f}}) {
        PlayerProfile::Instance()->PlayerPower.SetIntValue(power);
        EXPECT_FLOAT_EQ(loader.CurrentDifficulty(), difficulty);
    }
    loader.CurrentWorld->World->MaxPlayerPowerDifference = 0;
    EXPECT_EQ(loader.CurrentDifficulty(), 10);
}

TEST_F(LevelLoaderTest, AWorldRecordOverwritesStagesAndAddsTheRest) {
    BuildAsset<LevelStorageManager>("{AllLevels: [{}, {}]}");
    const auto& lists = LevelStorageManager::Instance()->AllLevels;
    // Stage records are matched by position, not by name: B replaces A in the first place, and C,
    // which has no counterpart, is appended. Stage ID 1 picks the second of the two lists.
    auto& world = BuildAsset<LevelWorld>(R"({Name: Old, Stages: [{Name: A}], beamableWorldAsset: {Name: New,
        maxPowerDifference: 7, stages: [{Name: B, EnemyLevel: 3, levelData: {stageID: 1}}, {Name: C}]}})");
    world.ImportBeamableData();
    EXPECT_EQ(world.Name, "New");
    EXPECT_EQ(world.MaxPlayerPowerDifference, 7);
    ASSERT_EQ(world.Stages.size(), 2);
    EXPECT_EQ(world.Stages[0]->Data, lists.at(1));
    EXPECT_EQ(StageData(*world.Stages[0]).EnemyLevel, 3);
    EXPECT_EQ(world.Stages[1]->Name, "C");

    // Only two lists exist, so ID 99 finds none; the import has to report that once and carry on.
    world.beamableWorldAsset->stages[1].levelData.stageID = 99;
    world.ImportBeamableData();
    EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(LevelLoaderTest, PowerIsWeaponLevelsPlusTheEvolutionsOfUnlockedWeapons) {
    PlayerProfile& profile = *PlayerProfile::Instance();
    WeaponLevelControl& weapons = *WeaponLevelControl::Instance();
    // Evolution 2 adds the first two entries, 100 + 2000 = 2100, and not the 30000. RedCore is
    // given the same evolution but stays locked, so counting it by mistake would show as another
    // 2100.
    profile.PowerEvolutionLevels.assign(3, {"", {100, 2000, 30000}});
    const int level = 3 * weapons.LevelLimit - 1;
    Preferences::SetInt("GreenCore_Unlocked", 1);
    Preferences::SetInt("GreenCore_Level", level);
    for (const char* key : {"GreenCore_Evolution", "RedCore_Evolution"}) Preferences::SetInt(key, 2);
    profile.UpdateArmoryStats();
    EXPECT_EQ(profile.PlayerPower.IntValue(), weapons.GetTotalWeaponLevels() + 2100);
    EXPECT_EQ(profile.HighestLevelWeapon(), level);
    EXPECT_LE(profile.CheapestUpgradeCost(), weapons.GetWeaponLevelCost(0));

    // With no level left to buy there is no cheapest price, and the largest int stands for that.
    weapons.LevelLimit = 0;
    profile.UpdateArmoryStats();
    EXPECT_EQ(profile.CheapestUpgradeCost(), std::numeric_limits<int>::max());
}

TEST_F(LevelLoaderTest, EnemyHealthGrowsWithLevelAndYieldsToAStrongWeapon) {
    const auto& table = BuildAsset<EnemyLevelControl>(
        "{UseOverpoweredCalculation: true, OverpowerFactor: 0.5, Enemies: [[0, 1.5, 2, 10]]}");
    EXPECT_EQ(table.GetEnemyHealth(0, -4, false), 48);
    EXPECT_EQ(table.GetEnemyHealth(0, 3, true), 183);
    // A weapon of level 10 against enemy level 3 lowers the health from 183 to 159, but only when
    // the last argument is true.
    PlayerProfile::Instance()->highestLevelWeapon.SetIntValue(10);
    EXPECT_EQ(table.GetEnemyHealth(0, 3, true), 159);
    EXPECT_EQ(table.GetEnemyHealth(0, 3, false), 183);
}

}  // namespace
}  // namespace vmag
