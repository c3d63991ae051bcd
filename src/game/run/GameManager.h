#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class AudioMixer;
class Button;
class EnemyBoss;
class GameIntroManager;
class GameOverPanel;
class Health;
class IRunnerEnemy;
class NumberLerpText;
class PausePanel;
class PlayerOutroSequence;
class PlayerStats;

struct GameEndArgs {
    bool completedLevel = false;
    bool hasRevived = false;
};

// Runs a level: sets it up, hears of every death, and ends the run once for each life.
class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;

    Ref<Object> cameraShakeHolder;
    // The easing within one step of a shake, and the strength over the whole of one.
    Curve shakeCurve;
    Curve shakeIntensityCurve;

    Ref<Button> pauseButton;
    Ref<PausePanel> pausePanel;
    Ref<Object> upgradePanel;
    Ref<GameOverPanel> gameOverPanel;
    std::vector<Ref<Object>> onboardingObjects;
    Ref<AudioMixer> m_audioMixer;
    Ref<Health> playerHealth;
    Ref<PlayerStats> playerStats;

    bool UseScore = false;
    Ref<NumberLerpText> scoreText;
    int chompScore = 10;
    int damageScore = 1;

    bool SetFrameRate = false;
    bool UseRefreshRate = false;
    int ToFrameRate = 60;

    Ref<EnemyBoss> boss;
    int enemyLevel = 1;
    Vec3 LastEnemyDeathPosition;
    // The play area, each as (minimum, maximum).
    Vec2 XBounds;
    Vec2 YBounds;
    bool isGameOver = false;
    bool isVictory = false;
    // While set, the machine cannot be hurt and bosses hold their fire.
    bool isBossDying = false;
    Event<GameEndArgs> OnGameEnd;

    Ref<EnemyBoss> Boss() const { return boss; }
    int TotalKills() const { return totalKills; }
    int WaveKills() const { return waveKills; }
    // Both count from 1, and are -1 when unknown.
    int GetCurrentStage() const;
    int GetCurrentWave() const;

    void SetBounds();
    void RegisterBoss(Ref<EnemyBoss> newBoss) { boss = newBoss; }
    void AddKill(bool chomped);
    void ResetWaveKills() { waveKills = 0; }
    void OnEnemyDeath(IRunnerEnemy& enemy, bool chomped);
    void OnBossDeath(EnemyBoss& deadBoss);
    // For a boss that is not the final one, once it has finished dying.
    void OnBossGone() { isBossDying = false; }
    void AddDamageScore() { UpdateScore(baseScore, currentScore + damageScore); }
    void AddChompScore() { UpdateScore(baseScore, currentScore + chompScore); }
    void UpdateBaseScore(int to) { UpdateScore(to, currentScore); }

    // A win that comes while the machine is dead is kept for ResumeAfterRevive.
    void EndGame(bool won);
    // Clears `isGameOver`; a win that came meanwhile then ends the run. Call it last in a revive.
    void ResumeAfterRevive();
    void StopFirebaseStatRecording();
    void ShowVictoryScreen();
    void OnWatchAdBtnClicked();

    void ApplyMuteSettings(bool isMusicOn, bool isSFXOn);
    void BackButtonPressed();
    void DebugOnEnemyLevelChange(const std::string& desireValue);

    // Of two shakes of one object the greater intensity x shakes wins. A shake ends at the local origin.
    void ShakeCamera(int shakes, float intensity, Vec2 axisMultiplier = {1, 1});
    void Shake(Ref<Object> target, int shakes, float intensity, Vec2 axisMultiplier = {1, 1});
    void Shake(Ref<Object> target, int shakes, float intensity, const Curve& intensityCurve);
    void Shake(Ref<Object> target, int shakes, float intensity, Vec2 axisMultiplier, const Curve& intensityCurve);

    // Not clamped; 0 when the bounds are equal.
    static float NormalizeFloat(float min, float max, float value) { return Ratio(value - min, max - min); }
    static Vec3 Vector3LerpNoClamp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, t); }
    // To the nearest, and up to the next, multiple of `places`.
    static int RoundInt(int value, int places);
    static int RoundIntCeil(int value, int places);
    // Moves each angle beyond 180 degrees one turn towards zero.
    static Vec3 GetMinAngle(Vec3 rotation);
    static Vec3 LookAtIn2D(const Object& tf, Vec3 target);
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        rng.Shuffle(list);
    }

    static void Describe(Type<GameManager>& type);

private:
    struct RunningShake {
        Ref<Object> target;
        RoutineHandle routine;
        float priority = 0;
    };

    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateScore(int base, int current);
    void RecordResult(bool won);
    void BeginVictory();
    Routine ShakeSteps(Ref<Object> target, int shakes, float intensity, Vec2 axisMultiplier, Curve intensityCurve);

    static inline RandomGenerator rng{"shuffle"};
    std::vector<RunningShake> m_shakes;
    Ref<GameIntroManager> gameIntroManager;
    Ref<PlayerOutroSequence> outroSequence;
    int baseScore = 0;
    int currentScore = 0;
    int totalKills = 0;
    int waveKills = 0;
    bool hasWatchAd = false;
    bool m_wonWhileDead = false;
};

}  // namespace vmag
