/*
 * Describes stages, difficulties and rewards to the type system, and answers what a stage pays
 * given the wins so far. Its rule checks the waves a level would really run, after replacements
 * from the difficulty cadence. Records from a world asset enter through AssignFromData, which
 * leaves wins and completion untouched.
 */
#include "game/levels/LevelStage.h"

#include "engine/core/Lists.h"
#include "game/levels/LevelObject.h"
#include "game/levels/WorldRecords.h"
#include "game/upgrades/IntraLevelUpgradeCadence.h"
#include "game/waves/W_Wave.h"
#include "game/waves/WaveDifficultyCadence.h"

namespace vmag {

void LevelReward::Describe(Type<LevelReward>& type) {
    type.Field("isRepeatable", &LevelReward::isRepeatable);
    type.Field("rewardType", &LevelReward::rewardType);
    type.Field("rewardAmount", &LevelReward::rewardAmount);
}

void LDifficultyStruct::Describe(Type<LDifficultyStruct>& type) {
    type.Field("EnemyLevelAddition", &LDifficultyStruct::EnemyLevelAddition);
    type.Field("WantedPlayerPower", &LDifficultyStruct::WantedPlayerPower);
    type.Field("EnemyDifficulty", &LDifficultyStruct::EnemyDifficulty);
    type.Field("RewardMultiplier", &LDifficultyStruct::RewardMultiplier);
}

void LevelDifficulty::Describe(Type<LevelDifficulty>& type) {
    type.Field("Easy", &LevelDifficulty::Easy);
    type.Field("Medium", &LevelDifficulty::Medium);
    type.Field("Hard", &LevelDifficulty::Hard);
}

void LevelObjectBase::Describe(Type<LevelObjectBase>& type) {
    type.Field("Name", &LevelObjectBase::Name).Required();
    type.Field("Difficulties", &LevelObjectBase::Difficulties);
    type.Field("rewards", &LevelObjectBase::rewards);
    type.State("Completion", &LevelObjectBase::Completion);
}

REGISTER_TYPE(LevelStage);

void LevelStage::Describe(Type<LevelStage>& type) {
    type.Base<LevelObjectBase>();
    type.Field("StageNumber", &LevelStage::StageNumber);
    type.Field("EnemyLevel", &LevelStage::EnemyLevel);
    type.Field("UseWaveBuckets", &LevelStage::UseWaveBuckets);
    type.Field("Data", &LevelStage::Data);
    type.Field("DifficultyCadence", &LevelStage::DifficultyCadence);
    type.Field("UpgradeCadence", &LevelStage::UpgradeCadence);
    type.Field("chargeDroppedOnKill", &LevelStage::chargeDroppedOnKill);
    type.State("CompleteTime", &LevelStage::CompleteTime);
    type.Rule(&LevelStage::CheckCanEnd);
}

void LevelStage::CheckCanEnd(Problems& problems) const {
    if (!Data) return;
    // A copy, so that putting in replacement waves does not alter the shared LevelObject.
    std::vector<Ref<W_Wave>> waves = Data->WavesInLevel;
    // Without buckets the loop ends at once and the authored waves are checked as they stand.
    for (int ID = 0; UseWaveBuckets && ID < Count(waves); ++ID) {
        const WaveDifficultySpecific* specific = DifficultyCadence ? DifficultyCadence->FindSpecific(ID) : nullptr;
        if (specific) {
            // A specific wave takes the authored one's place, boss or not. A boss at index 4 is
            // reported only if the cadence has no specific entry for 4.
            waves[ID] = specific->Wave;
        } else if (waves[ID] && waves[ID]->IsBossWave) {
            problems.push_back(fmt::format("buckets would replace the boss of wave {}: add it to specificWaves", ID));
        }
    }
    CheckLevelCanEnd(waves, problems);
}

void LevelStage::AssignFromData(const StageData& data) {
    Name = data.Name;
    EnemyLevel = data.EnemyLevel;
    Difficulties = data.difficulty;
    // The id is an index into AllLevels, and at() throws when it lies outside the list.
    Data = LevelStorageManager::Instance()->AllLevels.at(data.levelData.stageID);
}

// A difficulty outside the list counts as never won, so RewardSum would include the first-win
// rewards for it.
int LevelStage::Wins(int difficulty) const {
    return HasIndex(CompleteTime, difficulty) ? CompleteTime[difficulty] : 0;
}

int LevelStage::RewardSum(RewardType rewardType, int difficulty) const {
    int sum = 0;
    for (const LevelReward& reward : rewards) {
        // Wins are counted per difficulty. With 1000 for the first win and 500 repeatable, a stage
        // won on Normal pays 500 there but still 1500 on Hard.
        if (reward.rewardType == rewardType && (reward.isRepeatable || Wins(difficulty) < 1))
            sum += reward.rewardAmount;
    }
    return sum;
}

}  // namespace vmag
