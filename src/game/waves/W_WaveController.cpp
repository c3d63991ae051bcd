/*
 * Takes a level from its first wave to the win. OnStart loads the list of waves and starts the
 * delayed first selection, and from then on OnFrame waits, spawns the current wave's formation or
 * boss and watches it until SelectNextWave moves on. BeginWave resets the per-wave state in one
 * place, so a new field of that kind belongs there. OnWaveEnd is raised after SelectNextWave, so
 * its listeners already find the next wave in CurrentWave, if there is one.
 */
#include "game/waves/W_WaveController.h"

#include "engine/ui/Label.h"
#include "game/bosses/IRunnerBossControl.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelObject.h"
#include "game/onboarding/ControlOnboarding.h"
#include "game/player/PlayerDisabler.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/waves/BucketHandlers.h"
#include "game/waves/LevelEnemyAttackSettingsObject.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/TokenManager.h"
#include "game/waves/W_Wave.h"

namespace vmag {

REGISTER_TYPE(W_WaveController);

void W_WaveController::Describe(Type<W_WaveController>& type) {
    using Self = W_WaveController;
    type.Field("LevelToSpawn", &Self::LevelToSpawn);
    type.Field("useBucketSpawning", &Self::useBucketSpawning);
    type.Field("useLevelBasedEnemyAttacks", &Self::useLevelBasedEnemyAttacks);
    type.Field("LevelEnemyAttackSettings", &Self::LevelEnemyAttackSettings);
    type.Field("introDamageReduction", &Self::introDamageReduction);
    type.Field("FirstWaveWaitDuration", &Self::FirstWaveWaitDuration);
    type.Field("WaveWaitDuration", &Self::WaveWaitDuration);
    type.Field("m_useTutorial", &Self::m_useTutorial);
    type.Field("CanSpawnNextWave", &Self::CanSpawnNextWave);
    type.Field("bossAlertObject", &Self::bossAlertObject);
    DescribeBar(type);

    type.State("WavesToSpawn", &Self::WavesToSpawn);
    type.State("CurrentWave", &Self::CurrentWave);
    type.State("CurrentWaveID", &Self::CurrentWaveID);
    type.State("isFinalWave", &Self::isFinalWave);
    type.State("inEndGameRoutine", &Self::inEndGameRoutine);
    type.State("localSuperPattern", &Self::localSuperPattern);
    type.State("timeSinceFirstWave", &Self::timeSinceFirstWave);
    type.State("timeSinceCurrentWave", &Self::timeSinceCurrentWave);
    type.Property("HasCompletedIntroNoDelay", &Self::HasCompletedIntroNoDelay);
    type.Property("Completion", &Self::Completion);
    type.Property("WaveCompletion", &Self::WaveCompletion);
    type.Property("TotalEnemies", &Self::TotalEnemies);
    type.Property("TotalEliteEnemies", &Self::TotalEliteEnemies);
    type.Property("HasBossWave", &Self::HasBossWave);
    type.Operation("NewInterval", &Self::NewInterval);
    type.Operation("SelectRandomEnemy", &Self::SelectRandomEnemy);
    type.Operation("SpawnPowerup", &Self::SpawnPowerup);
    type.Operation("SkipToFinalWave", &Self::SkipToFinalWave);
    type.Operation("ShowProgressPopup", &Self::ShowProgressPopup);
    type.Rule(&Self::CheckWiring);
}

void W_WaveController::CheckWiring(Problems& problems) const {
    if (useLevelBasedEnemyAttacks && !LevelEnemyAttackSettings)
        problems.push_back("useLevelBasedEnemyAttacks needs LevelEnemyAttackSettings");
    if (UseCompletionBar && !(CompletionFill && PipsParent && PipLargeTemplate && PipSmallTemplate))
        problems.push_back("the bar needs CompletionFill, PipsParent and both pip templates");
    if (UseCompletionBar && CompletionFillSpeed <= 0) problems.push_back("CompletionFillSpeed must be above 0");
}

// With five waves, ID 2 gives 0.4, or 0.5 when the boss is left out. Leaving it out makes the last
// ID come to exactly 1.
float W_WaveController::CompletionAtID(int ID, bool minusBoss) const {
    return Ratio(ID, Count(WavesToSpawn) - (minusBoss ? 1 : 0));
}

float W_WaveController::WaveCompletion() const {
    // Waves with fewer than two counted enemies report no progress of their own.
    if (!CurrentWave || CurrentWave->OverallEnemyAmount < 2 || !GameManager::Instance) return 0;
    return Ratio(GameManager::Instance->WaveKills(), CurrentWave->OverallEnemyAmount);
}

float W_WaveController::CompletionPlusEnemyKills() const {
    // The current wave's kills fill the gap up to the next wave's mark. With five waves each gap
    // is a quarter, so half of the enemies killed adds 0.125.
    return CurrentWave ? CompletionMinusBoss() + Ratio(WaveCompletion(), Count(WavesToSpawn) - 1) : 0;
}

int W_WaveController::TotalEnemies() const {
    return SumOverWaves(&W_Wave::OverallEnemyAmount);
}

int W_WaveController::TotalEliteEnemies() const {
    return SumOverWaves(&W_Wave::OverallEliteAmount);
}

// Recounts each wave before reading it, which writes to the wave assets. It needs a list without
// null entries, which LoadWaves provides.
int W_WaveController::SumOverWaves(int W_Wave::*amount) const {
    int sum = 0;
    for (const Ref<W_Wave>& wave : WavesToSpawn) {
        wave->CalculateEnemyAmount();
        sum += (*wave).*amount;
    }
    return sum;
}

bool W_WaveController::HasBossWave() const {
    return std::ranges::any_of(WavesToSpawn, [](const Ref<W_Wave>& wave) { return wave && wave->IsBossWave; });
}

bool W_WaveController::HasCompletedIntroNoDelay() const {
    return localSuperPattern && localSuperPattern->CompletedIntroNoDelay;
}

int W_WaveController::SelectRandomEnemy(int max) {
    // Draws a step on from the previous pick and not the pick itself, to avoid repeats: with max
    // 4, a previous 3 and a step of 2 give 1. A max of 1 or less gives 0.
    return previousEnemy = max > 1 ? (previousEnemy + Random::Range(1, max)) % max : 0;
}

void W_WaveController::SpawnPowerup(std::string_view tag, Vec3 position) {
    const Ref<PlayerPooler> pool = PlayerPooler::SharedInstance;
    const Ref<Object> powerup = pool ? pool->GetPooledObject(tag) : nullptr;
    if (!powerup) return;
    // Placed before it is activated, so that it never shows up where the pooled object was last
    // used.
    powerup->SetPosition(position);
    powerup->SetActive(true);
}

void W_WaveController::OnStart() {
    if (!Instance) Instance = this;
    // Has to come before InitialWaveSpawn is started, which ends up indexing WavesToSpawn.
    LoadWaves();
    if (progressCounterText) progressCounterText->text = CounterText();
    Start(InitialWaveSpawn());
    if (UseCompletionBar) {
        SetupCompletionBar();
    } else if (CompletionBarParent) {
        CompletionBarParent->SetActive(false);
    }
}

void W_WaveController::LoadWaves() {
    // A selected stage overrides both the level and the bucket setting of this component. Without
    // one, the component's own fields apply.
    if (const Ref<LevelStage> stage = LevelLoader::SelectedStage()) {
        LevelToSpawn = stage->Data;
        useBucketSpawning = stage->UseWaveBuckets;
    }
    if (LevelToSpawn) WavesToSpawn = LevelToSpawn->WavesInLevel;

    // With buckets the level's list only sets the number of waves, as each entry is replaced. A
    // wave fixed for its ID comes first, then one chosen by progress through the level, then one
    // chosen by ID. For five waves the progress values are 0, 0.25, 0.5, 0.75 and 1.
    for (int ID = 0; useBucketSpawning && ID < Count(WavesToSpawn); ++ID) {
        WaveBucketHandler& buckets = *WaveBucketHandler::Instance;
        WavesToSpawn[ID] = buckets.IsSpecificWave(ID)          ? buckets.GetSpecificWave(ID)
                           : buckets.UseNormalizedDifficulty() ? buckets.GetWaveNormalized(CompletionAtID(ID, true))
                                                               : buckets.GetWave(ID);
    }
    // Done after the buckets have been asked, so that empty results from them go too. Later code
    // dereferences the waves without a check. Waves behind a gap move up, so their IDs change.
    if (std::erase(WavesToSpawn, nullptr) > 0) Log::Error("The level's missing waves are skipped");
    if (WavesToSpawn.empty()) Log::Error("The level has no waves");
}

Routine W_WaveController::InitialWaveSpawn() {
    co_await RealSeconds(FirstWaveWaitDuration);
    // Checked once per frame, and passed at once when no onboarding object exists.
    while (m_useTutorial && ControlOnboarding::Instance && !ControlOnboarding::Instance->m_controlTutorialCompleted)
        co_await EndOfFrame();
    SelectNextWave();
}

void W_WaveController::SelectNextWave() {
    // Has to run before BeginWave replaces CurrentWave. It concerns bosses that are still alive
    // when their wave ends, at a NeededBossHealthPercentage above 0.
    if (CurrentWave && CurrentWave->IsBossWave && IRunnerBossControl::Instance)
        IRunnerBossControl::Instance->StopBoss();

    const int last = Count(WavesToSpawn) - 1;
    // The exchange uses up the skip request, which jumps over the waves in between without
    // beginning them.
    if (CurrentWaveID < last) return BeginWave(std::exchange(skipToFinalWave, false) ? last : CurrentWaveID + 1);

    // Stops OnFrame from updating the wave. CurrentWave still holds the finished one, which would
    // otherwise be found complete on every frame and end the game again and again.
    m_outOfWaves = true;
    // A boss level is won by the death of its final boss.
    if (!HasBossWave()) Start(EndGameRoutine());
}

void W_WaveController::BeginWave(int ID) {
    if (GameManager::Instance) GameManager::Instance->ResetWaveKills();
    if (PlayerStats::Instance) playerHealthAtStartOfWave = PlayerStats::Instance->currentHealth();
    // Left empty until the wait before the wave is over, so timeSinceCurrentWave excludes the wait
    // and keeps the previous wave's value during it.
    currentWaveStartTime.reset();
    currentWaveDamage = 0;
    // Gives the new wave its own full WaveWaitDuration before anything spawns.
    waveWaitTimer = 0;

    PreviousWaveID = std::exchange(CurrentWaveID, ID);
    isFinalWave = ID == Count(WavesToSpawn) - 1;
    CurrentWave = WavesToSpawn.at(ID);
    // Clearing this is what makes SpawnSuperEnemy spawn again. If the finished formation stayed
    // here, the new wave would be taken as completed.
    localSuperPattern = nullptr;
    m_boss = nullptr;

    if (CurrentWave->RandomOrder) GameManager::Shuffle(CurrentWave->PatternEnemies);
    if (CurrentWave->UseHazards) Log::Info("Using hazards? This has been disabled.");
    // True while the wave's boss is still to be brought in. UpdateBossChecks clears it when it
    // does so, after the wait.
    selectedBoss = CurrentWave->IsBossWave;
    if (!selectedBoss) CurrentWave->CalculateEnemyAmount();

    if (progressCounterText) progressCounterText->text = CounterText();
    if (UseCompletionBar) ShowWaveOnBar();
    // Raised last, so that listeners see the new wave's state complete.
    OnWaveChanged.Raise();
}

void W_WaveController::OnFrame() {
    // Once the game is over, both the wave and the time counters stand still.
    if (GameManager::Instance && GameManager::Instance->isGameOver) return;
    if (CurrentWave && !m_outOfWaves) UpdateCurrentWave();
    UpdateTimeSinceFirstWave();
    UpdateTimeSinceCurrentWave();
}

void W_WaveController::UpdateTimeSinceFirstWave() {
    if (firstWaveStartTime) timeSinceFirstWave = Clock::Time() - *firstWaveStartTime;
}

void W_WaveController::UpdateTimeSinceCurrentWave() {
    if (currentWaveStartTime) timeSinceCurrentWave = Clock::Time() - *currentWaveStartTime;
}

void W_WaveController::UpdateCurrentWave() {
    if (waveWaitTimer < WaveWaitDuration) {
        waveWaitTimer += Clock::Delta();
        return;
    }
    // Spawning may advance to a boss wave, which has its own wait ahead of it.
    const bool isBossWave = CurrentWave->IsBossWave;
    UpdateEnemySpawning();
    if (isBossWave) UpdateBossChecks();
}

void W_WaveController::UpdateEnemySpawning() {
    // Reached only after the wait, so neither clock includes it. The level's clock is set by the
    // first wave and never restarted here.
    if (!firstWaveStartTime) firstWaveStartTime = Clock::Time();
    if (!currentWaveStartTime) currentWaveStartTime = Clock::Time();
    if (CurrentWave->WaveType == W_Wave::WaveTypes::Super) SpawnSuperEnemy();
}

void W_WaveController::SpawnSuperEnemy() {
    const Ref<IntraLevelUpgradeHandler> upgrades = IntraLevelUpgradeHandler::Instance;
    // With no upgrades left to choose, the gate is opened here. While it is closed, a formation is
    // neither spawned nor checked for completion, so a finished wave stays current until it opens.
    if (upgrades && !upgrades->HasUpgradesLeft()) CanSpawnNextWave = true;
    if (!CanSpawnNextWave) return;

    // The first call for a wave spawns its formation, and later calls wait for it to be completed.
    // The tokens can only be set up after the spawn, since Init collects the shooters from the
    // spawned formation.
    if (!localSuperPattern) {
        localSuperPattern = P_PatternSpawner::Instance->SpawnPattern(CurrentWave->SuperEnemy);
        if (localSuperPattern) return TokenManager::Instance->Init(*CurrentWave, *localSuperPattern);
        // The spawner has said what is missing, and the wave is skipped.
    } else if (!localSuperPattern->Completed) {
        return;
    }
    IncrementCurrentEnemy();
}

// A formation is its wave's only item. A boss wave ends with its boss alone.
void W_WaveController::IncrementCurrentEnemy() {
    if (CurrentWave->IsBossWave) return;
    SelectNextWave();
    OnWaveEnd.Raise();
}

void W_WaveController::UpdateBossChecks() {
    // Brings in the boss once per wave, on the first update after the wait.
    if (std::exchange(selectedBoss, false)) {
        IRunnerBossControl::Instance->SelectNewBoss(CurrentWave->BossTag, true);
        m_boss = IRunnerBossControl::Instance->CurrentBoss;
        // With no boss to die, nothing else would end the level.
        if (!m_boss && isFinalWave) Start(EndGameRoutine());
    }
    // The control forgets a boss that dies, so it is watched from here.
    const float healthLeft = m_boss ? m_boss->Get<Health>()->Percentage() : 0;
    // Without a boss, or once it is gone, the health counts as 0, so the wave ends at once
    // whatever share it asks for. With a NeededBossHealthPercentage of 0 the boss must lose all of
    // its health.
    if (healthLeft > CurrentWave->NeededBossHealthPercentage) return;
    // SelectNextWave leaves CurrentWaveID alone when the waves have run out, so comparing the two
    // tells a hand-over from the end of the level.
    const int bossWaveID = CurrentWaveID;
    SelectNextWave();
    // A boss that hands over to further waves ends its wave as a formation does, so that its bolt drops and the
    // stage's card screens keep to their waves.
    if (CurrentWaveID != bossWaveID) OnWaveEnd.Raise();
}

Routine W_WaveController::EndGameRoutine() {
    inEndGameRoutine = true;
    // Input goes off before the wait, so the player can't start anything new while a chomp that is
    // under way plays out. Only then is the game ended as won.
    if (PlayerDisabler::Instance) PlayerDisabler::Instance->SetPlayerInputActive(false);
    while (PlayerStats::Instance && PlayerStats::Instance->IsChomping()) co_await NextFrame();
    GameManager::Instance->EndGame(true);
}

}  // namespace vmag
