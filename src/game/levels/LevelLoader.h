#pragma once

#include "engine/scene/Component.h"
#include "game/levels/LevelWorld.h"

namespace vmag {

// Carries the chosen stage and difficulty from the menu into the level, works out its pay, and keeps the progress.
class LevelLoader : public Component {
public:
    static inline Ref<LevelLoader> Instance;

    Ref<LevelWorldStorage> CurrentWorld;

    // Shares of a stage's coins: for a win with the bonus, a win, and a defeat.
    float adRewardMultiplier = 1;
    float successMultiplier = 0.4f;
    float failureMultiplier = 0;
    // The share that stays after the first win, and the factor for each win beyond the second.
    float fallOffInitialMultiplier = 0.33f;
    float fallOffSecondMultiplier = 1;
    // Stage n is worth Vshift + multiplier x coefficient x log(n + 1) to the base `baseReward`.
    float multiplier = 1;
    float coefficient = 100;
    float baseReward = 1.3f;
    int Vshift = 1500;

    Ref<LevelStage> LevelToLoad;
    LDifficultyStruct levelDifficulty;
    int LevelDifficultyID = 0;
    bool isLoadingNextLevel = false;
    int levelCompleted = 0;

    // The selected stage; none when the level scene was opened without the menu.
    static Ref<LevelStage> SelectedStage() { return Instance ? Instance->LevelToLoad : nullptr; }
    // Whether the player has left a level for the stage after it.
    static bool IsLoadingNextLevel() { return SelectedStage() && Instance->isLoadingNextLevel; }
    const std::vector<Ref<LevelStage>>& Stages() const { return CurrentWorld->World->Stages; }

    void UpdateSelectedLevel(int toLevel, int difficulty);
    void UpdateSelectedLevel(Ref<LevelStage> toLevel) { LevelToLoad = toLevel; }
    int CurrentEnemyLevel() const { return LevelToLoad->EnemyLevel + levelDifficulty.EnemyLevelAddition; }
    float CurrentDifficulty() const;
    float CurrentDifficultyNormalized() const;

    void SetRewardAmount();
    int GetRewardCoinAmount(bool isComplete);
    int GetRewardGemAmount(bool isComplete) const;
    int GetAdRewardCoinAmount() const;
    int RewardDropOff(int inputAmount) const;

    // Marks the selected stage with the result of a life.
    void RecordResult(bool won);
    // Gives every stage that many wins at each difficulty, and saves. 0 is a fresh start.
    void OverwriteProgress(int wins);
    void LoadPlayerLevelProgress();
    void SavePlayerLevelProgress();
    void SetStageNum();
    static void CheckStageCompleteTimeArray(LevelStage& stage);
    void LoadBeamableWorldSettings() { CurrentWorld->World->ImportBeamableData(); }

    static void Describe(Type<LevelLoader>& type);

private:
    void OnWake() override;
    std::string WinsKey(const LevelStage& stage, int difficulty) const;

    int adRewardCoins = 0;
};

}  // namespace vmag
