#pragma once

#include <string>
#include <vector>

#include "engine/core/Type.h"

namespace vmag {

class IntraLevelUpgradeCadence;
class LevelObject;
class WaveDifficultyCadence;
struct StageData;

enum class RewardType { coin, gem };

struct LevelReward {
    // Paid for every win, not only the first at a difficulty.
    bool isRepeatable = false;
    RewardType rewardType = RewardType::coin;
    int rewardAmount = 0;

    static void Describe(Type<LevelReward>& type);
};

struct LDifficultyStruct {
    int EnemyLevelAddition = 0;
    int WantedPlayerPower = 0;
    int EnemyDifficulty = 0;
    // 0 leaves the coin reward unscaled.
    float RewardMultiplier = 0;

    static void Describe(Type<LDifficultyStruct>& type);
};

// The difficulties 0, 1 and 2, which the player knows as Normal, Hard and Insane.
struct LevelDifficulty {
    static constexpr int kCount = 3;

    LDifficultyStruct Easy;
    LDifficultyStruct Medium;
    LDifficultyStruct Hard;

    LDifficultyStruct GetDifficulty(int difficulty) const {
        return difficulty <= 0 ? Easy : difficulty == 1 ? Medium : Hard;
    }
    static std::string GetDifficultyName(int difficulty) {
        return difficulty == 2 ? "Insane" : difficulty == 1 ? "Hard" : "Normal";
    }

    static void Describe(Type<LevelDifficulty>& type);
};

// What worlds and stages have in common. They are assets, so that all who hold one see the same progress.
class LevelObjectBase : public Asset {
public:
    enum class CompletionState { Locked, Unlocked, Tried, Completed };

    std::string Name;
    LevelDifficulty Difficulties;
    std::vector<LevelReward> rewards;
    CompletionState Completion = CompletionState::Locked;

    static void Describe(Type<LevelObjectBase>& type);
};

// One stage of a world: its waves, its pay, and the player's wins there.
class LevelStage : public LevelObjectBase {
public:
    int StageNumber = 0;
    int EnemyLevel = 0;
    // Wins by difficulty.
    std::vector<int> CompleteTime = {0, 0, 0};
    bool UseWaveBuckets = true;
    Ref<LevelObject> Data;
    Ref<WaveDifficultyCadence> DifficultyCadence;
    Ref<IntraLevelUpgradeCadence> UpgradeCadence;
    float chargeDroppedOnKill = 0.1f;
    // Set with `Completed` and kept through a later defeat, which shows as `Tried`.
    bool countsAsCompleted = false;

    LevelStage() = default;
    explicit LevelStage(const StageData& data) { AssignFromData(data); }

    bool IsCompleted() const {
        return Completion == CompletionState::Completed || (Completion == CompletionState::Tried && countsAsCompleted);
    }
    int Wins(int difficulty) const;
    float GetRewardCoins(int difficulty) const { return static_cast<float>(RewardSum(RewardType::coin, difficulty)); }
    int GetRewardGems(int difficulty) const { return RewardSum(RewardType::gem, difficulty); }

    void AssignFromData(const StageData& data);
    void ImportData(const StageData& data) { AssignFromData(data); }

    static void Describe(Type<LevelStage>& type);

private:
    void CheckCanEnd(Problems& problems) const;
    int RewardSum(RewardType rewardType, int difficulty) const;
};

}  // namespace vmag
