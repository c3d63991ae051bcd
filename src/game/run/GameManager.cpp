/*
 * Carries a run from its set-up to its result. On start it gathers the scene's parts and sets
 * frame rate, time scale and enemy level. Deaths then come in through OnEnemyDeath and
 * OnBossDeath, which count kills and trigger drops. EndGame sets the flags that later steps read,
 * records the result and, on a win, schedules ShowVictoryScreen. isGameOver keeps a finished run
 * from ending again until ResumeAfterRevive clears it.
 */
#include "game/run/GameManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/analytics/GameEvents.h"
#include "game/bosses/EnemyBoss.h"
#include "game/debug/StatsRecorder.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/NumberLerpText.h"
#include "game/hud/PausePanel.h"
#include "game/levels/LevelLoader.h"
#include "game/loot/CurrencyProvider.h"
#include "game/music/GameSoundManager.h"
#include "game/music/MixManager.h"
#include "game/music/SoundSettings.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerDeathSequence.h"
#include "game/player/PlayerOutroSequence.h"
#include "game/player/PlayerStats.h"
#include "game/run/GameIntroManager.h"
#include "game/run/Health.h"
#include "game/run/TimeManager.h"
#include "game/waves/W_WaveController.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"

namespace vmag {
namespace {

constexpr float kPlayPlaneDepth = 10;
constexpr float kPauseAfterOutro = 0.5f;

}  // namespace

REGISTER_TYPE(GameManager);

void GameManager::Describe(Type<GameManager>& type) {
    type.Field("cameraShakeHolder", &GameManager::cameraShakeHolder);
    type.Field("shakeCurve", &GameManager::shakeCurve);
    type.Field("shakeIntensityCurve", &GameManager::shakeIntensityCurve);
    type.Field("pauseButton", &GameManager::pauseButton);
    type.Field("pausePanel", &GameManager::pausePanel);
    type.Field("upgradePanel", &GameManager::upgradePanel);
    type.Field("gameOverPanel", &GameManager::gameOverPanel);
    type.Field("onboardingObjects", &GameManager::onboardingObjects);
    type.Field("m_audioMixer", &GameManager::m_audioMixer);
    type.Field("playerHealth", &GameManager::playerHealth);
    type.Field("playerStats", &GameManager::playerStats);
    type.Field("UseScore", &GameManager::UseScore);
    type.Field("scoreText", &GameManager::scoreText);
    type.Field("chompScore", &GameManager::chompScore);
    type.Field("damageScore", &GameManager::damageScore);
    type.Field("SetFrameRate", &GameManager::SetFrameRate);
    type.Field("UseRefreshRate", &GameManager::UseRefreshRate);
    type.Field("ToFrameRate", &GameManager::ToFrameRate);
    type.State("boss", &GameManager::boss);
    type.State("enemyLevel", &GameManager::enemyLevel);
    type.State("XBounds", &GameManager::XBounds);
    type.State("YBounds", &GameManager::YBounds);
    type.State("isGameOver", &GameManager::isGameOver);
    type.State("isVictory", &GameManager::isVictory);
    type.State("isBossDying", &GameManager::isBossDying);
    type.State("totalKills", &GameManager::totalKills);
    type.State("waveKills", &GameManager::waveKills);
    type.State("currentScore", &GameManager::currentScore);
    type.State("baseScore", &GameManager::baseScore);
    type.State("hasWatchAd", &GameManager::hasWatchAd);
    type.Property("CurrentStage", &GameManager::GetCurrentStage);
    type.Property("CurrentWave", &GameManager::GetCurrentWave);
    type.Operation("EndGame", &GameManager::EndGame);
    type.Operation("ShowVictoryScreen", &GameManager::ShowVictoryScreen);
    type.Operation("OnWatchAdBtnClicked", &GameManager::OnWatchAdBtnClicked);
    type.Operation("SetBounds", &GameManager::SetBounds);
    type.Operation("RegisterBoss", &GameManager::RegisterBoss);
    type.Operation("AddKill", &GameManager::AddKill);
    type.Operation("ResetWaveKills", &GameManager::ResetWaveKills);
    type.Operation("AddDamageScore", &GameManager::AddDamageScore);
    type.Operation("AddChompScore", &GameManager::AddChompScore);
    type.Operation("UpdateBaseScore", &GameManager::UpdateBaseScore);
    type.Operation("ApplyMuteSettings", &GameManager::ApplyMuteSettings);
    type.Operation("BackButtonPressed", &GameManager::BackButtonPressed);
    type.Operation("ShakeCamera", &GameManager::ShakeCamera);
    type.Operation("DebugOnEnemyLevelChange", &GameManager::DebugOnEnemyLevelChange);
}

void GameManager::OnWake() {
    // The first manager to wake stays the shared one; a second does not replace it.
    if (!Instance) Instance = this;
    SetBounds();
}

// Bound to being enabled, so a manager that is switched off does not react to the back button.
void GameManager::OnEnable() {
    InputHandler::BackButtonPressed.Subscribe(this, &GameManager::BackButtonPressed);
}
void GameManager::OnDisable() {
    InputHandler::BackButtonPressed.Unsubscribe(this);
}

void GameManager::OnStart() {
    GameSoundManager::SetMusicGame();
    // May find nothing; a boss that turns up later is set through RegisterBoss.
    boss = Find<EnemyBoss>();
    gameIntroManager = Find<GameIntroManager>();
    outroSequence = Find<PlayerOutroSequence>();
    if (!playerStats) playerStats = Find<PlayerStats>();
    // Health is taken from the player's stats, so the stats have to be found first. References
    // that are already assigned are kept.
    if (playerStats && !playerHealth) playerHealth = playerStats->Get<Health>();

    if (SetFrameRate) Application::SetTargetFrameRate(UseRefreshRate ? Screen::RefreshRate() : ToFrameRate);
    Input::SetMultiTouch(false);
    TimeManager::SetScaleAndStep(1);
    // Without a selected stage enemyLevel keeps the value it has, which is 1 by default.
    if (LevelLoader::SelectedStage()) enemyLevel = LevelLoader::Instance->CurrentEnemyLevel();
    ApplyMuteSettings(SoundSettings::IsMusicOn(), SoundSettings::IsSFXOn());
}

void GameManager::SetBounds() {
    const Ref<Camera> camera = Camera::Main();
    // Without a camera the previous bounds stay in force.
    if (!camera) return;
    // Opposite corners of the viewport, (0, 0) and (1, 1), give the minimum and the maximum of the
    // play area.
    const Vec3 low = camera->ViewportToWorld({0, 0, kPlayPlaneDepth});
    const Vec3 high = camera->ViewportToWorld({1, 1, kPlayPlaneDepth});
    XBounds = {low.x, high.x};
    YBounds = {low.y, high.y};
}

int GameManager::GetCurrentStage() const {
    const Ref<LevelStage> stage = LevelLoader::SelectedStage();
    return stage ? stage->StageNumber + 1 : -1;
}

int GameManager::GetCurrentWave() const {
    return W_WaveController::Instance ? W_WaveController::Instance->CurrentWaveID + 1 : -1;
}

void GameManager::AddKill(bool chomped) {
    ++totalKills;
    ++waveKills;
    // Kills made by a chomp do not count towards the next one, so a chomp cannot charge itself.
    if (!chomped && playerStats && playerStats->chargeFunctionality == PlayerStats::ChompChargeFunctionality::OnKill) {
        playerStats->UpdateChompCharge(0);
    }
}

// The wave controller is told last, when the kill, the score and the drops have been dealt with.
void GameManager::OnEnemyDeath(IRunnerEnemy& enemy, bool chomped) {
    LastEnemyDeathPosition = enemy.Position();
    AddKill(chomped);
    AddDamageScore();
    if (const auto purse = CurrencyProvider::Instance) {
        purse->CheckForCoinDrop(enemy.Owner().name, LastEnemyDeathPosition);
        purse->CheckForGemDrop(LastEnemyDeathPosition);
    }
    if (W_WaveController::Instance) W_WaveController::Instance->OnEnemyDeath();
}

// Unlike an enemy's death, this adds no score, checks for no gems and tells the wave controller
// nothing. isBossDying stays set until OnBossGone clears it.
void GameManager::OnBossDeath(EnemyBoss& deadBoss) {
    isBossDying = true;
    AddKill(false);
    if (const auto purse = CurrencyProvider::Instance) {
        purse->CheckForCoinDrop(CurrencyProvider::CoinCheckEnemyType::Boss, deadBoss.Position());
    }
}

// Takes both parts, so each caller passes on the one it does not change. The text shows their sum:
// a base of 500 and a current score of 30 give 530. Without UseScore neither part moves.
void GameManager::UpdateScore(int base, int current) {
    if (!UseScore) return;
    baseScore = base;
    currentScore = current;
    if (scoreText) scoreText->SetNumberTo(static_cast<float>(baseScore + currentScore));
}

void GameManager::EndGame(bool won) {
    if (isGameOver) {
        // Only a win that follows a loss is remembered. A loss after the end, or a second win,
        // changes nothing.
        m_wonWhileDead |= won && !isVictory;
        return;
    }
    // Both flags are set before the steps below, because StopFirebaseStatRecording reports
    // isVictory and ShowVictoryScreen passes it to the panel.
    isGameOver = true;
    isVictory = won;
    if (const auto collider = playerHealth ? playerHealth->Get<Collider>() : nullptr) collider->SetEnabled(false);
    if (playerStats) {
        playerStats->SetChargeLoopingSoundActive(false);
        playerStats->totalChompsInLevel = 0;
    }
    if (const auto mix = MixManager::Instance()) mix->SetMix_GameOver();
    // A loss raises no OnGameEnd here, since the run may still go on after a revive.
    if (won) StopFirebaseStatRecording();

    // Recorded before the outro starts, so the result does not depend on the victory screen being
    // reached.
    RecordResult(won);
    if (won) {
        BeginVictory();
    } else if (gameIntroManager) {
        gameIntroManager->StopEverything();
    }
}

void GameManager::ResumeAfterRevive() {
    isGameOver = false;
    // isGameOver has to be cleared first, or EndGame would only note the win again and return. The
    // exchange uses the kept win up, so a later revive does not replay it.
    if (std::exchange(m_wonWhileDead, false)) EndGame(true);
}

void GameManager::RecordResult(bool won) {
    // Without a selected stage nothing is paid, saved or reported. The check also comes before the
    // loader is dereferenced.
    if (!LevelLoader::SelectedStage()) return;
    LevelLoader& loader = *LevelLoader::Instance;
    const auto purse = CurrencyProvider::Instance;
    // Paid before the win is on record, since a first win pays more.
    if (purse) {
        purse->AddRewardCoins(loader.GetRewardCoinAmount(won));
        purse->AddRewardGems(loader.GetRewardGemAmount(won));
    }
    loader.RecordResult(won);
    loader.SavePlayerLevelProgress();
    // In the same frame, so that one save holds the win and its pay: a game that is closed or killed after a win, on
    // the victory screen or before it, keeps both.
    if (won && purse) purse->BankFromNowOn();

    const auto analytics = FirebaseAnalyticsManager::Instance();
    if (won) {
        analytics->EmitEvent(level_completed{.level = GetCurrentStage(),
                                             .player_health = playerHealth ? playerHealth->currentHealth : 0});
    } else {
        // Without a wave controller the event carries wave -1 and a health of 0.
        const auto waves = W_WaveController::Instance;
        analytics->EmitEvent(
            player_died{.level = GetCurrentStage(),
                        .wave = GetCurrentWave(),
                        .player_health_at_start_of_wave = waves ? waves->playerHealthAtStartOfWave : 0});
    }
}

// The wait covers the whole outro and a short pause: an outro of 3 seconds brings the screen after
// 3.5. Without an outro the panel's own delay counts, or 0 if there is no panel.
void GameManager::BeginVictory() {
    if (outroSequence) {
        outroSequence->StartOutro();
        CallLater(outroSequence->OutroDuration() + kPauseAfterOutro, &GameManager::ShowVictoryScreen);
    } else {
        CallLater(gameOverPanel ? gameOverPanel->victoryDelay : 0, &GameManager::ShowVictoryScreen);
    }
}

void GameManager::StopFirebaseStatRecording() {
    // Spares the search through the scene when nobody listens.
    if (!OnGameEnd.HasSubscribers()) return;
    const auto death = Find<PlayerDeathSequence>();
    // A scene without a death sequence counts as not revived.
    OnGameEnd.Raise({.completedLevel = isVictory, .hasRevived = death && death->HasRevived()});
}

void GameManager::ShowVictoryScreen() {
    // On a win the controls go only now, since EndGame takes them at once just for a loss. This
    // and the recorder's stop come before the panel check, so they happen even without a panel.
    if (gameIntroManager) gameIntroManager->StopEverything();
    StatsRecorder::StopInScene();
    if (!gameOverPanel) return;
    gameOverPanel->Owner().SetActive(true);
    gameOverPanel->Initialize(isVictory, baseScore + currentScore, true);
}

void GameManager::OnWatchAdBtnClicked() {
    if (!isVictory || hasWatchAd || !LevelLoader::SelectedStage()) return;
    // Set before the reward is handed over, so one run grants it once, and a further click ends at
    // the check above.
    hasWatchAd = true;
    gameOverPanel->OnAdRewardFinished(LevelLoader::Instance->GetAdRewardCoinAmount(), 0);
}

void GameManager::ApplyMuteSettings(bool isMusicOn, bool isSFXOn) {
    if (m_audioMixer) SoundSettings::Apply(*m_audioMixer, isMusicOn, isSFXOn);
}

// Clicks the pause button in the player's stead, so both ways to pause share one path. Nothing
// happens while the pause panel, the upgrade panel or an onboarding object is showing.
void GameManager::BackButtonPressed() {
    const auto isShown = [](const Ref<Object>& object) { return object && object->IsActive(); };
    // An unassigned reference switches the back button off altogether; empty entries among the
    // onboarding objects merely count as not shown.
    if (!pauseButton || !pausePanel || !upgradePanel) return;
    if (pausePanel->IsOpen || isShown(upgradePanel) || std::ranges::any_of(onboardingObjects, isShown)) return;
    pauseButton->Click();
}

void GameManager::DebugOnEnemyLevelChange(const std::string& desireValue) {
    Convert(desireValue, enemyLevel);
}

}  // namespace vmag
