/*
 * Runs the debug panel: it restores the options at the start, saves them when the panel closes,
 * and turns panel input into changes to game speed, enemies, bosses and stored progress. Boss
 * settings are kept here as optional values, because there may be no boss when they are entered.
 * UpdateBossValues copies them onto the boss, and it runs again after each new setting, each
 * opening or closing of the panel, and some seconds into a boss wave.
 */
#include "game/debug/DebugPanelController.h"

#include "engine/content/Scenes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/bosses/EnemyBoss.h"
#include "game/debug/DebugOption.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/levels/LevelLoader.h"
#include "game/onboarding/ControlOnboarding.h"
#include "game/player/ChompIndicator.h"
#include "game/run/TimeManager.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr int kDeadlyHit = 9999;
constexpr int kWinsWhenUnlocked = 10;
constexpr float kBossArrivalSeconds = 4;

void StoreTutorialsAs(int done) {
    // Resetting and unlocking share this list, so both cover the same tutorials.
    for (const char* key :
         {"tutorialCompleted", "TutorialChargePickupComplete", "TutorialChompComplete", "tutorialCompletedMainMenu"}) {
        Preferences::SetInt(key, done);
    }
}

void RestartWithWins(int wins) {
    LevelLoader::Instance->OverwriteProgress(wins);
    LevelLoader::Instance->isLoadingNextLevel = false;
    Scenes::Load("MainMenu");
}

}  // namespace

REGISTER_TYPE(DebugPanelController);

void DebugPanelController::Describe(Type<DebugPanelController>& type) {
    type.Field("ResetStoredOptions", &DebugPanelController::ResetStoredOptions);
    type.Field("disableOnReleaseBuild", &DebugPanelController::disableOnReleaseBuild);
    // The three required references are used without a null check when the options load and the
    // panel opens.
    type.Field("DebugPanelButton", &DebugPanelController::DebugPanelButton).Required();
    type.Field("DebugPanel", &DebugPanelController::DebugPanel).Required();
    type.Field("DebugOptionsHolder", &DebugPanelController::DebugOptionsHolder).Required();
    type.Field("timeSlowDuringDebug", &DebugPanelController::timeSlowDuringDebug);
    type.State("debugPanelOpen", &DebugPanelController::debugPanelOpen);
    type.State("desireGameSpeed", &DebugPanelController::desireGameSpeed);
    type.Operation("ToggleDebugPanel", &DebugPanelController::ToggleDebugPanel);
    type.Operation("KillAllEnemies", &DebugPanelController::KillAllEnemies);
    type.Operation("ToggleChompArrowIndicator", &DebugPanelController::ToggleChompArrowIndicator);
    type.Operation("ToggleChompChargeEffect", &DebugPanelController::ToggleChompChargeEffect);
    type.Operation("OnTimeSliderValueChange", &DebugPanelController::OnTimeSliderValueChange);
    type.Operation("UpdateBossKnockbackDist", &DebugPanelController::UpdateBossKnockbackDist);
    type.Operation("UpdateBossKnockbackSpeed", &DebugPanelController::UpdateBossKnockbackSpeed);
    type.Operation("UpdateBossStunDuration", &DebugPanelController::UpdateBossStunDuration);
    type.Operation("UpdateBossReturnSpeed", &DebugPanelController::UpdateBossReturnSpeed);
    type.Operation("UpdateBossRotateAmount", &DebugPanelController::UpdateBossRotateAmount);
    type.Operation("UpdateBossShouldRotate", &DebugPanelController::UpdateBossShouldRotate);
    type.Operation("ResetProgress", &DebugPanelController::ResetProgress);
    type.Operation("UnlockAll", &DebugPanelController::UnlockAll);
    type.Operation("CompleteTutorial", &DebugPanelController::CompleteTutorial);
}

void DebugPanelController::OnStart() {
    if (disableOnReleaseBuild && !Application::IsDevelopmentBuild()) {
        // The button's object is destroyed separately from this one. Returning here keeps the
        // options from being loaded and the wave event from being subscribed to.
        Destroy(DebugPanelButton->Owner());
        Destroy(Owner());
        return;
    }
    LoadDebugOptions();
    if (const auto waves = Find<W_WaveController>())
        waves->OnWaveChanged.Subscribe(this, &DebugPanelController::OnWaveChange);
}

void DebugPanelController::OnDisable() {
    // A scene may have no wave controller, or it may be gone before this component is disabled.
    if (W_WaveController::Instance) W_WaveController::Instance->OnWaveChanged.Unsubscribe(this);
}

void DebugPanelController::LoadDebugOptions() {
    // The panel may be hidden at this point, so inactive objects are searched as well. The next
    // step drops options whose own object is switched off, while those that are inactive only
    // through a parent stay.
    debugOptions = DebugOptionsHolder->GetAllInChildren<DebugOption>(Search::WithInactive);
    std::erase_if(debugOptions, [](const Ref<DebugOption>& option) { return !option->Owner().IsActiveSelf(); });
    // All defaults are taken before any option loads. Loading sets a control and can raise its
    // event, and a listener that changed another control would otherwise spoil that one's default.
    for (const Ref<DebugOption>& option : debugOptions) option->SetDefaultValue();
    for (const Ref<DebugOption>& option : debugOptions) option->Load(ResetStoredOptions);
}

void DebugPanelController::SaveDebugOptions() const {
    for (const Ref<DebugOption>& option : debugOptions) option->Save();
}

void DebugPanelController::ToggleDebugPanel() {
    debugPanelOpen = !debugPanelOpen;
    DebugPanel->SetActive(debugPanelOpen);
    // Closing goes back to desireGameSpeed, not to a fixed normal speed, so a chosen speed
    // outlasts the panel. Scenes without a TimeManager skip this.
    if (TimeManager::Instance)
        TimeManager::Instance->ChangeTimeScale(debugPanelOpen ? timeSlowDuringDebug : desireGameSpeed, 0);
    // Changes are written only on closing; those made while the panel is open are not stored
    // before that.
    if (!debugPanelOpen) SaveDebugOptions();
    UpdateBossValues();
}

void DebugPanelController::KillAllEnemies() {
    // Enemies die through the ordinary damage call, with a hit of 9999, and are not destroyed
    // directly.
    for (const Ref<IRunnerEnemy>& enemy : FindAll<IRunnerEnemy>()) enemy->TakeDamage(kDeadlyHit, false, false, false);
    // This closes the panel when it is open; called with the panel closed, it opens it.
    ToggleDebugPanel();
}

void DebugPanelController::ToggleChompArrowIndicator(bool on) {
    if (const auto indicator = Find<ChompIndicator>()) indicator->SetUsingLine(on);
}

void DebugPanelController::ToggleChompChargeEffect(bool on) {
    if (const auto indicator = Find<ChompIndicator>()) indicator->isOnlyFullChargeAnim = on;
}

void DebugPanelController::OnWaveChange() {
    // UpdateBossValues does nothing without a boss, so on a boss wave it is put off by four
    // seconds to let one arrive.
    if (W_WaveController::Instance->CurrentWave->IsBossWave)
        CallLater(kBossArrivalSeconds, &DebugPanelController::UpdateBossValues);
}

void DebugPanelController::Tune(std::optional<float>& setting, const std::string& text) {
    // Text that is not a number leaves the earlier setting alone: "1.5" followed by "abc" keeps
    // 1.5. A setting cannot be emptied again this way.
    if (const auto number = ParseNumber(text)) setting = static_cast<float>(*number);
    UpdateBossValues();
}

void DebugPanelController::UpdateBossShouldRotate(bool rotate) {
    bossShouldRotate = rotate;
    UpdateBossValues();
}

void DebugPanelController::UpdateBossValues() {
    const Ref<EnemyBoss> boss = Find<EnemyBoss>();
    if (!boss) return;
    // Settings that were never entered fall back to the boss's own values. If only
    // bossStunDuration is set, to 2, then knockBackStunDuration becomes 2 and the other five
    // fields stay as they were.
    boss->knockBackDistance = bossKnockbackDistance.value_or(boss->knockBackDistance);
    boss->knockBackLerpSpeed = bossKnockbackSpeed.value_or(boss->knockBackLerpSpeed);
    boss->knockBackStunDuration = bossStunDuration.value_or(boss->knockBackStunDuration);
    boss->knockBackReturnSpeed = bossReturnSpeed.value_or(boss->knockBackReturnSpeed);
    boss->maxKnockRotation = bossRotateAmount.value_or(boss->maxKnockRotation);
    boss->useKnockBackRotation = bossShouldRotate.value_or(boss->useKnockBackRotation);
}

void DebugPanelController::ResetProgress() {
    StoreTutorialsAs(0);
    Preferences::SetInt("levelCompleted", 0);
    Preferences::SetInt("HasShownCongrats", 0);
    // The preferences are cleared even without a LevelLoader; only the return to the main menu
    // depends on one.
    if (LevelLoader::Instance) RestartWithWins(0);
}

void DebugPanelController::UnlockAll() {
    // Unlike ResetProgress, this changes nothing at all without a LevelLoader, so the tutorials
    // are not marked as done while the wins stay behind.
    if (!LevelLoader::Instance) return;
    StoreTutorialsAs(1);
    RestartWithWins(kWinsWhenUnlocked);
}

void DebugPanelController::CompleteTutorial() {
    // The win count is not written here and no scene is loaded, in contrast to UnlockAll.
    ControlOnboarding::FinishTutorials();
}

}  // namespace vmag
