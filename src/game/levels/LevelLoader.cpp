/*
 * Moves a stage from selection through pay to saved progress. Waking loads the win counts from the
 * preferences into the shared stage assets, and selecting by index fixes the difficulty and
 * rebuilds the stage's coin rewards. The pay methods then read those rewards together with the
 * wins at the chosen difficulty. RecordResult changes the assets in memory, and
 * SavePlayerLevelProgress has to follow for the result to be stored. The methods for pay,
 * difficulty and results need a selected stage.
 */
#include "game/levels/LevelLoader.h"

#include "engine/platform/Preferences.h"
#include "game/levels/PlayerProfile.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

using CompletionState = LevelObjectBase::CompletionState;

constexpr std::string_view kCompletedKey = "levelCompleted";
constexpr int kCoinStep = 10;
// A win count of 1 or 2 is paid in full; the second falloff factor starts at 3.
constexpr int kWinsAtFullPay = 2;

}  // namespace

REGISTER_TYPE(LevelLoader);

void LevelLoader::Describe(Type<LevelLoader>& type) {
    type.Field("CurrentWorld", &LevelLoader::CurrentWorld).Required();
    type.Field("adRewardMultiplier", &LevelLoader::adRewardMultiplier);
    type.Field("successMultiplier", &LevelLoader::successMultiplier);
    type.Field("failureMultiplier", &LevelLoader::failureMultiplier);
    type.Field("fallOffInitialMultiplier", &LevelLoader::fallOffInitialMultiplier);
    type.Field("fallOffSecondMultiplier", &LevelLoader::fallOffSecondMultiplier);
    type.Field("multiplier", &LevelLoader::multiplier);
    type.Field("coefficient", &LevelLoader::coefficient);
    type.Field("baseReward", &LevelLoader::baseReward);
    type.Field("Vshift", &LevelLoader::Vshift);
    type.State("LevelToLoad", &LevelLoader::LevelToLoad);
    type.State("levelDifficulty", &LevelLoader::levelDifficulty);
    type.State("LevelDifficultyID", &LevelLoader::LevelDifficultyID);
    type.State("isLoadingNextLevel", &LevelLoader::isLoadingNextLevel);
    type.State("levelCompleted", &LevelLoader::levelCompleted);
    // The cast picks the overload by index, since the bare name is ambiguous. The other overload
    // swaps the stage but leaves difficulty and rewards as they were.
    type.Operation("UpdateSelectedLevel",
                   static_cast<void (LevelLoader::*)(int, int)>(&LevelLoader::UpdateSelectedLevel));
    type.Operation("GetRewardCoinAmount", &LevelLoader::GetRewardCoinAmount);
    type.Operation("CurrentDifficulty", &LevelLoader::CurrentDifficulty);
    type.Operation("CurrentDifficultyNormalized", &LevelLoader::CurrentDifficultyNormalized);
    type.Operation("OverwriteProgress", &LevelLoader::OverwriteProgress);
    type.Operation("LoadPlayerLevelProgress", &LevelLoader::LoadPlayerLevelProgress);
    type.Operation("SavePlayerLevelProgress", &LevelLoader::SavePlayerLevelProgress);
    type.Operation("LoadBeamableWorldSettings", &LevelLoader::LoadBeamableWorldSettings);
}

void LevelLoader::OnWake() {
    if (Instance) {
        Destroy(Owner());
    } else {
        Instance = this;
        KeepAcrossScenes(Owner());
    }
    // A later copy shares the world with the first, so each return to the menu reads the saved progress afresh.
    LoadPlayerLevelProgress();
    // Must follow the load, because it recounts levelCompleted from the completion states that the
    // load has just set.
    SetStageNum();
}

void LevelLoader::UpdateSelectedLevel(int toLevel, int difficulty) {
    if (!HasIndex(Stages(), toLevel)) return Log::Error("the world has no stage {}", toLevel);
    LevelToLoad = Stages()[toLevel];
    // Clamping agrees with GetDifficulty, which treats values below 0 as Easy and above 2 as Hard,
    // so the id and the copied settings match.
    LevelDifficultyID = Clamp(difficulty, 0, LevelDifficulty::kCount - 1);
    levelDifficulty = LevelToLoad->Difficulties.GetDifficulty(difficulty);
    // The stage needs its number before its reward is worked out from it.
    SetStageNum();
    SetRewardAmount();
}

// Blends from the stage's own difficulty to its multiplied one as the player's power falls short.
// With difficulty 10, multiplier 2, wanted power 12, actual power 9 and a maximum difference of 5,
// the shortfall of 3 gives 10 + 0.6 x 10 = 16.
float LevelLoader::CurrentDifficulty() const {
    const LevelWorld& world = *CurrentWorld->World;
    const int power = std::max(0, PlayerProfile::Instance()->PlayerPower.IntValue());
    const int shortfall = levelDifficulty.WantedPlayerPower - power;
    const float base = static_cast<float>(levelDifficulty.EnemyDifficulty);
    return Lerp(base, world.MaxDifficultyMultipler * base, Ratio(shortfall, world.MaxPlayerPowerDifference));
}

float LevelLoader::CurrentDifficultyNormalized() const {
    const float base = static_cast<float>(levelDifficulty.EnemyDifficulty);
    // These bounds repeat the ends of the blend in CurrentDifficulty, so a change to one belongs
    // in both.
    return GameManager::NormalizeFloat(base, CurrentWorld->World->MaxDifficultyMultipler * base, CurrentDifficulty());
}

// Splits the stage's worth into a first-win part and a repeatable part. With the default settings
// stage 0 has log(1) = 0 and is worth 1500, split into 1000 for the first win and 500 for every
// win.
void LevelLoader::SetRewardAmount() {
    const auto growth = static_cast<float>(std::log(LevelToLoad->StageNumber + 1.0) / std::log(double{baseReward}));
    const int total = Vshift + CeilToInt(multiplier * coefficient * growth);
    const int repeatable = GameManager::RoundIntCeil(CeilToInt(fallOffInitialMultiplier * total), kCoinStep);
    // Each part is rounded up by itself, so together they can exceed the total: 1765 becomes 1180
    // + 590 = 1770.
    const int firstWin = GameManager::RoundIntCeil(total - repeatable, kCoinStep);
    // Replaces the whole list, so the stage now holds just these two coin rewards.
    LevelToLoad->rewards = {{false, RewardType::coin, firstWin}, {true, RewardType::coin, repeatable}};
}

// A win also stores the bonus for GetAdRewardCoinAmount; a defeat leaves the stored bonus alone.
// With a base of 1500 and the default shares, a first win stores 900 and passes 600 to
// RewardDropOff.
int LevelLoader::GetRewardCoinAmount(bool isComplete) {
    const float base = LevelToLoad->GetRewardCoins(LevelDifficultyID);
    // The difference of two floats such as 1 and 0.4 lies just above 0.6, which would round 900 up to 901.
    if (isComplete)
        adRewardCoins = CeilToInt(static_cast<float>(base * (double{adRewardMultiplier} - successMultiplier)));
    return RewardDropOff(CeilToInt(base * (isComplete ? successMultiplier : failureMultiplier)));
}

int LevelLoader::GetRewardGemAmount(bool isComplete) const {
    return CeilToInt((isComplete ? successMultiplier : failureMultiplier) *
                     LevelToLoad->GetRewardGems(LevelDifficultyID));
}

// Call GetRewardCoinAmount(true) first: the bonus is 0 until that has stored one.
int LevelLoader::GetAdRewardCoinAmount() const {
    return LevelToLoad->Wins(LevelDifficultyID) <= kWinsAtFullPay ? adRewardCoins : RewardDropOff(adRewardCoins);
}

// Applies the repeat-win falloff, then the difficulty's multiplier, then rounds up to a coin step.
// With a factor of 0.5 and 4 wins, 600 shrinks to 150; a RewardMultiplier of 1.5 makes it 225,
// paid as 230.
int LevelLoader::RewardDropOff(int inputAmount) const {
    int amount = inputAmount;
    if (const int extraWins = LevelToLoad->Wins(LevelDifficultyID) - kWinsAtFullPay; extraWins > 0) {
        amount = CeilToInt(std::pow(fallOffSecondMultiplier, static_cast<float>(extraWins)) * amount);
    }
    if (levelDifficulty.RewardMultiplier != 0) amount = RoundToInt(levelDifficulty.RewardMultiplier * amount);
    return GameManager::RoundIntCeil(amount, kCoinStep);
}

void LevelLoader::RecordResult(bool won) {
    LevelStage& stage = *LevelToLoad;
    // Read before Completion changes, because the old state decides whether levelCompleted goes
    // up. A defeat on a completed stage shows as Tried but still counts as completed.
    const bool wasCompleted = stage.IsCompleted();
    stage.countsAsCompleted = wasCompleted || won;
    stage.Completion = won ? CompletionState::Completed : CompletionState::Tried;
    if (!won) return;

    if (!wasCompleted) ++levelCompleted;
    // Gives the list its three entries, without which at() could throw.
    CheckStageCompleteTimeArray(stage);
    ++stage.CompleteTime.at(LevelDifficultyID);
}

void LevelLoader::OverwriteProgress(int wins) {
    for (const Ref<LevelStage>& stage : Stages()) {
        stage->CompleteTime.assign(LevelDifficulty::kCount, wins);
        stage->Completion = wins > 0                    ? CompletionState::Completed
                            : stage == Stages().front() ? CompletionState::Unlocked
                                                        : CompletionState::Locked;
    }
    // Runs before saving because the save uses both its results: the stage numbers in the keys and
    // the recounted levelCompleted.
    SetStageNum();
    SavePlayerLevelProgress();
}

// Looks up wins by the StageNumber each stage already has, so the numbers must match those used
// when saving.
void LevelLoader::LoadPlayerLevelProgress() {
    levelCompleted = Preferences::GetCount(kCompletedKey, levelCompleted);
    for (const Ref<LevelStage>& stage : Stages()) {
        CheckStageCompleteTimeArray(*stage);
        // Taken before the loop, which writes this very key for a new stage. The Normal key alone
        // decides whether all three counts start at 0.
        const bool known = Preferences::Has(WinsKey(*stage, 0));
        for (int difficulty = 0; difficulty < LevelDifficulty::kCount; ++difficulty) {
            if (!known) Preferences::SetInt(WinsKey(*stage, difficulty), 0);
            stage->CompleteTime[difficulty] = Preferences::GetCount(WinsKey(*stage, difficulty));
        }
        // Only a win on Normal completes a stage for good.
        stage->Completion = stage->CompleteTime[0] > 0 ? CompletionState::Completed : CompletionState::Locked;
    }
}

// Completion itself is not stored; loading derives it again from the wins on Normal.
void LevelLoader::SavePlayerLevelProgress() {
    Preferences::SetInt(kCompletedKey, levelCompleted);
    for (const Ref<LevelStage>& stage : Stages()) {
        CheckStageCompleteTimeArray(*stage);
        for (int difficulty = 0; difficulty < LevelDifficulty::kCount; ++difficulty) {
            Preferences::SetInt(WinsKey(*stage, difficulty), stage->CompleteTime[difficulty]);
        }
    }
}

// Numbers stages from 0 by their place in the list and rebuilds levelCompleted from scratch, so
// repeated calls do not inflate the count.
void LevelLoader::SetStageNum() {
    levelCompleted = 0;
    for (int number = 0; const Ref<LevelStage>& stage : Stages()) {
        stage->StageNumber = number++;
        CheckStageCompleteTimeArray(*stage);
        if (stage->IsCompleted()) ++levelCompleted;
    }
}

void LevelLoader::CheckStageCompleteTimeArray(LevelStage& stage) {
    // A list of the wrong length is replaced by zeros, not padded or cut, so its counts are lost.
    if (Count(stage.CompleteTime) != LevelDifficulty::kCount) stage.CompleteTime.assign(LevelDifficulty::kCount, 0);
}

// The colon is part of the stored key.
std::string LevelLoader::WinsKey(const LevelStage& stage, int difficulty) const {
    // World "Alpha", stage 2, difficulty 1 gives "Alpha_Stage2_CompletedTime1:". Renaming the
    // world or moving a stage points it at other saved counts.
    return fmt::format("{}_Stage{}_CompletedTime{}:", CurrentWorld->World->Name, stage.StageNumber, difficulty);
}

}  // namespace vmag
