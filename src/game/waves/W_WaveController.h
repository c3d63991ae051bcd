#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class IRunnerBoss;
class Label;
class LevelEnemyAttackSettingsObject;
class LevelObject;
class P_ScenePattern;
class Sprite;
class W_Wave;

// Runs a level's waves from the first to the last, and shows the progress on the HUD.
class W_WaveController : public Component {
public:
    static inline Ref<W_WaveController> Instance;
    // A formation is completed, or a boss that is not the last is beaten, and the next wave, if there is one, is
    // already current.
    static inline Event<> OnWaveEnd;
    // A wave has become current and has spawned nothing yet.
    Event<> OnWaveChanged;

    // These two hold only when the scene is opened without a selected stage.
    Ref<LevelObject> LevelToSpawn;
    bool useBucketSpawning = false;

    bool useLevelBasedEnemyAttacks = false;
    Ref<LevelEnemyAttackSettingsObject> LevelEnemyAttackSettings;
    // The share of a shot that an enemy shrugs off while it flies in.
    float introDamageReduction = 1;
    // Real seconds before the first wave is selected, and game seconds from each selection to its spawn.
    float FirstWaveWaitDuration = 1;
    float WaveWaitDuration = 1;
    // Holds the first wave until the control tutorial is done.
    bool m_useTutorial = false;
    // The upgrade flow's gate: while it is shut and upgrades remain, no formation spawns or ends.
    bool CanSpawnNextWave = false;
    Ref<Object> bossAlertObject;

    std::vector<Ref<W_Wave>> WavesToSpawn;
    Ref<W_Wave> CurrentWave;
    // -1 before the first selection.
    int CurrentWaveID = -1;
    int PreviousWaveID = 0;
    bool isFinalWave = false;
    bool inEndGameRoutine = false;
    int playerHealthAtStartOfWave = 0;

    // The progress bar. Sizes run along it, in canvas units.
    bool UseCompletionBar = false;
    bool CompletionByEnemyKills = false;
    float CompletionFillSpeed = 0;
    float CompletionMinSize = 0;
    float CompletionMaxSize = 0;
    float CompletionFillOffset = 0;
    // Pips for each wave, the large one included.
    int SmallPipAmount = 3;
    Ref<Object> CompletionBarParent;
    Ref<Image> CompletionBarBG;
    Ref<Sprite> CompletionBarNoBossSprite;
    Ref<Sprite> CompletionBarBossSprite;
    Ref<Object> CompletionCutoffObject;
    Ref<Object> PipsParent;
    Ref<Image> CompletionFill;
    Ref<Image> BossSkullImage;
    Ref<Image> SkullEyeLights;
    Ref<Image> CompletionBarEndImage;
    Ref<Image> FlagGlowImage;
    Ref<Image> PipLargeTemplate;
    Ref<Image> PipSmallTemplate;
    Ref<Sprite> PipGlowSprite;
    Ref<Label> progressCounterText;
    Ref<Object> progressPopupObject;
    Ref<Label> progressPopupText;

    // Shares of the level that lie behind the player. "Minus boss" leaves the last wave out of the count.
    float Completion() const { return CompletionAtID(CurrentWaveID, false); }
    float CompletionMinusBoss() const { return CompletionAtID(CurrentWaveID, true); }
    float CompletionNextWave() const { return CompletionAtID(CurrentWaveID + 1, false); }
    float CompletionPlus(int plus) const { return CompletionAtID(std::max(0, CurrentWaveID + plus), true); }
    float CompletionAtID(int ID, bool minusBoss) const;
    // The share of the current wave's enemies that is dead.
    float WaveCompletion() const;
    float CompletionPlusEnemyKills() const;

    int TotalEnemies() const;
    int TotalEliteEnemies() const;
    bool HasBossWave() const;
    bool HasCompletedIntroNoDelay() const;
    bool CurrentWaveIsInitial() const { return !WavesToSpawn.empty() && CurrentWave == WavesToSpawn.front(); }
    // The current wave's running formation; none until it has spawned.
    Ref<P_ScenePattern> CurrentFormation() const { return localSuperPattern; }
    // Game seconds since the first, and the current, wave began to spawn.
    float CurrentTimeFirstWave() const { return timeSinceFirstWave; }
    float CurrentTimeCurrentWave() const { return timeSinceCurrentWave; }
    int CurrentDamageCurrentWave() const { return currentWaveDamage; }

    void AddToCurrentWaveDamage(int amount) { currentWaveDamage += amount; }
    // Makes the next advance go to the last wave.
    void SkipToFinalWave() { skipToFinalWave = true; }
    float NewInterval() const { return WaveWaitDuration; }
    // An index below `max`, and not the previous draw unless there is no other.
    int SelectRandomEnemy(int max);
    // Activates a pickup from the player pool; nothing for an unknown tag.
    void SpawnPowerup(std::string_view tag, Vec3 position);
    void OnEnemyDeath();
    void ShowProgressPopup();
    // The wave types other than `Super` spawn nothing.
    void SpawnFallingEnemy() {}
    void SpawnPatternEnemy() {}
    void SpawnChaseEnemy() {}

    static void Describe(Type<W_WaveController>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    void LoadWaves();
    Routine InitialWaveSpawn();
    void SelectNextWave();
    void BeginWave(int ID);
    void UpdateCurrentWave();
    void UpdateEnemySpawning();
    void SpawnSuperEnemy();
    void IncrementCurrentEnemy();
    void UpdateBossChecks();
    void UpdateTimeSinceFirstWave();
    void UpdateTimeSinceCurrentWave();
    Routine EndGameRoutine();
    int SumOverWaves(int W_Wave::*amount) const;
    void CheckWiring(Problems& problems) const;

    static void DescribeBar(Type<W_WaveController>& type);
    void SetupCompletionBar();
    Image& SpawnPip(const Image& pipTemplate, float completion, float y);
    Image& SpawnBigPip(int waveID);
    void ShowWaveOnBar();
    void LightUpBossSkull();
    Routine LerpCompletionFill(float speed);
    int PipReachedByFill(float timer) const;
    void LightPip(int index);
    std::string CounterText() const;

    Ref<P_ScenePattern> localSuperPattern;
    Ref<IRunnerBoss> m_boss;
    std::vector<Ref<Image>> Pips;
    std::optional<float> firstWaveStartTime;
    std::optional<float> currentWaveStartTime;
    float timeSinceFirstWave = 0;
    float timeSinceCurrentWave = 0;
    float waveWaitTimer = 0;
    int currentWaveDamage = 0;
    int previousEnemy = 0;
    // The current wave's boss has yet to be requested.
    bool selectedBoss = false;
    bool skipToFinalWave = false;
    // The last wave is over.
    bool m_outOfWaves = false;
};

}  // namespace vmag
