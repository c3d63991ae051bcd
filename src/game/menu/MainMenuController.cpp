/*
 * Sets the application up when the menu starts, then handles scene loads, the how-to-play pages
 * and the back key. OnStart branches on LevelLoader's next-stage flag, which decides whether menu
 * music starts here and whether the start screen gives way to the level window. The back key
 * arrives through an InputHandler event while the component is enabled, and m_accountScreensOpen,
 * driven by the hub's events, holds it off while account screens are up. Completion of the menu
 * tutorial lives both in preferences and in a cached flag that MenuOnboarding reads.
 */
#include "game/menu/MainMenuController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/armory/ArmoryHandler.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/levels/LevelLoader.h"
#include "game/loot/CurrencyControl.h"
#include "game/menu/LevelDetailWindow.h"
#include "game/menu/MenuOnboarding.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/ScrollRectScroller.h"
#include "game/music/GameSoundManager.h"
#include "game/music/MixManager.h"
#include "game/music/SoundSettings.h"
#include "game/player/InputHandler.h"
#include "game/run/AppFocusHandler.h"
#include "game/run/TimeManager.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

constexpr const char* kMenuScene = "MainMenu";
// The preference is 1 once the menu tutorial is done; with any other value StartMenuTutorial runs
// it again.
constexpr std::string_view kTutorialKey = "tutorialCompletedMainMenu";
constexpr float kStartGameDelay = 1.25f;

// Does nothing without a hub, so callers need not check for one.
void ShowHubProfileButton(bool shown) {
    if (const auto hub = quillfortPlusSystem::Instance()) hub->SetProfileButtonActive(shown);
}

void MixForMenu() {
    if (const auto mix = MixManager::Instance()) mix->SetMix_Menu();
}

void MixForPlay() {
    if (const auto mix = MixManager::Instance()) mix->SetMix_GamePlay();
}

}  // namespace

REGISTER_TYPE(MainMenuController);

void MainMenuController::Describe(Type<MainMenuController>& type) {
    type.Field("mainMenuAnimator", &MainMenuController::mainMenuAnimator);
    type.Field("currencyControl", &MainMenuController::currencyControl);
    // The fields marked Required in this list are dereferenced without a null check, the first
    // three of them already in OnStart.
    type.Field("weaponLevelControl", &MainMenuController::weaponLevelControl).Required();
    type.Field("armoryHandler", &MainMenuController::armoryHandler).Required();
    type.Field("m_audioMixer", &MainMenuController::m_audioMixer).Required();
    type.Field("SetFrameRate", &MainMenuController::SetFrameRate);
    type.Field("UseRefreshRate", &MainMenuController::UseRefreshRate);
    type.Field("ToFrameRate", &MainMenuController::ToFrameRate);
    type.Field("scrollToUnlockedLevelOnStart", &MainMenuController::scrollToUnlockedLevelOnStart);
    type.Field("levelScroller", &MainMenuController::levelScroller);
    type.Field("levelWindowObj", &MainMenuController::levelWindowObj);
    type.Field("startScreen", &MainMenuController::startScreen);
    type.Field("TutorialHolderObject", &MainMenuController::TutorialHolderObject);
    type.Field("MenuOnboarding", &MainMenuController::menuOnboarding);
    type.Field("exitConfirmation", &MainMenuController::exitConfirmation).Required();
    type.Field("settingsPanel", &MainMenuController::settingsPanel);
    type.Field("creditsPanel", &MainMenuController::creditsPanel);
    type.Field("tutorialPanels", &MainMenuController::tutorialPanels);
    type.Field("tutorialButtons", &MainMenuController::tutorialButtons);
    type.Field("buttonOn", &MainMenuController::buttonOn);
    type.Field("buttonOff", &MainMenuController::buttonOff);
    type.Field("OnScreenPos", &MainMenuController::OnScreenPos);
    type.Field("OffScreenPos", &MainMenuController::OffScreenPos);
    type.State("currentTutorial", &MainMenuController::currentTutorial);
    type.Property("HasCompletedTutorial", &MainMenuController::HasCompletedTutorial);
    type.Operation("LoadScene", &MainMenuController::LoadScene);
    type.Operation("MainMenu", &MainMenuController::MainMenu);
    type.Operation("StartGame", &MainMenuController::StartGame);
    type.Operation("ApplyMuteSettings", &MainMenuController::ApplyMuteSettings);
    type.Operation("ResetPlayerLevelProgress", &MainMenuController::ResetPlayerLevelProgress);
    type.Operation("SetPrefActive", &MainMenuController::SetPrefActive);
    type.Operation("ToTutorial", &MainMenuController::ToTutorial);
    type.Operation("SetTutorial", &MainMenuController::SetTutorial);
    type.Operation("IncrementTutorial", &MainMenuController::IncrementTutorial);
    type.Operation("BackToMain", &MainMenuController::BackToMain);
    type.Operation("TutorialComplete", &MainMenuController::TutorialComplete);
    type.Rule(&MainMenuController::Check);
}

void MainMenuController::Check(Problems& problems) const {
    // SetTutorial looks up the button by its page's index with at(), so a shorter button list
    // would throw there.
    if (tutorialButtons.size() != tutorialPanels.size()) problems.push_back("every tutorial page needs one button");
    const auto window = levelWindowObj ? levelWindowObj->Get<LevelDetailWindow>() : nullptr;
    // OnStart shows levelWindowObj on the way to the next stage. Were it windowObj itself, the
    // window would appear without ToggleWindowActive having picked a stage for it.
    if (window && window->windowObj == levelWindowObj) {
        problems.push_back("levelWindowObj must hold the window's windowObj, not be it");
    }
}

void MainMenuController::OnEnable() {
    InputHandler::BackButtonPressed.Subscribe(this, &MainMenuController::BackButtonPressed);
}

void MainMenuController::OnDisable() {
    InputHandler::BackButtonPressed.Unsubscribe(this);
}

void MainMenuController::OnStart() {
    // If Instance is already set, that controller is destroyed and this one takes its place.
    if (Instance) Destroy(Ref<Component>(Instance));
    Instance = this;
    // StartGame measures its delay from here.
    m_startTime = Clock::Time();
    FollowAccountScreens();
    AppFocusHandler::AddToOpen(this, true, true);

    const bool toNextStage = LevelLoader::IsLoadingNextLevel();
    if (!toNextStage) GameSoundManager::SetMusicMenu();
    // The weapon control is a required field, but currencyControl may be left unset, and then the
    // CurrencyControl singleton stands in.
    weaponLevelControl->SubscribeToWeapons();
    (currencyControl ? currencyControl : CurrencyControl::Instance())->SubscribeToCurrencies();
    TimeManager::SetScaleAndStep(1);
    ApplyFrameRate();
    Input::SetMultiTouch(false);
    StartMenuTutorial();
    SoundSettings::ApplySaved(*m_audioMixer);
    MixForMenu();

    // Showing the holder lets the level window start, and it then opens by itself, so the start
    // screen has to be out of the way.
    if (toNextStage) {
        SetShown(levelWindowObj, true);
        SetShown(startScreen, false);
    }
    armoryHandler->CheckWeaponUnlocks();
    if (scrollToUnlockedLevelOnStart && levelScroller) ScrollToNextStage();
    // While the screen is still dark, rather than after a tap on Play.
    Scenes::BuildAhead("SpaceShooterScene");
}

void MainMenuController::FollowAccountScreens() {
    // Without a hub the flag stays false, and the back key is not held off for account screens.
    const auto hub = quillfortPlusSystem::Instance();
    if (!hub) return;
    hub->pauseGameInteraction.Subscribe(this, [this] { m_accountScreensOpen = true; });
    hub->unpauseGameInteraction.Subscribe(this, &MainMenuController::UnpauseGameInteraction);
}

void MainMenuController::UnpauseGameInteraction() {
    // Later, because the back key that has closed the account screens may not have reached the menu yet.
    CallLater(0, [this] { m_accountScreensOpen = false; });
    ShowHubProfileButton(false);
}

// Runs in OnStart and again on each frame, so a change to the fields or to the screen's refresh
// rate takes effect by the next frame. With SetFrameRate off, the engine's own target is left
// alone.
void MainMenuController::ApplyFrameRate() const {
    if (SetFrameRate) Application::SetTargetFrameRate(UseRefreshRate ? Screen::RefreshRate() : ToFrameRate);
}

void MainMenuController::StartMenuTutorial() {
    // The flag must be set before DoTutorial, which may call DoStep at once, and DoStep reads it
    // through HasCompletedTutorial.
    m_hasCompletedTutorial = Preferences::GetInt(kTutorialKey) == 1;
    if (m_hasCompletedTutorial) {
        SetShown(TutorialHolderObject, false);
    } else if (menuOnboarding) {
        menuOnboarding->DoTutorial();
    }
}

// The preference serves later starts of the menu and the cached flag serves this one: once it is
// true, MenuOnboarding's DoStep and EndTutorial return early.
void MainMenuController::TutorialComplete() {
    SetPrefActive(std::string(kTutorialKey));
    m_hasCompletedTutorial = true;
    SetShown(TutorialHolderObject, false);
}

void MainMenuController::ScrollToNextStage() {
    // After StageNumber 4, a player on the way to the next stage is taken to child 5. Otherwise
    // the saved count is the index: levelCompleted 3 scrolls to child 3, and 3 is also the highest
    // levelNum that count unlocks on the map.
    levelScroller->ScrollToChild(LevelLoader::IsLoadingNextLevel() ? LevelLoader::SelectedStage()->StageNumber + 1
                                                                   : Preferences::GetInt("levelCompleted"));
}

void MainMenuController::LoadScene(const std::string& name) {
    // The play mix is set even when the menu itself is being loaded; a controller that starts
    // there puts the menu mix back in OnStart.
    MixForPlay();
    Scenes::Load(name);
    ShowHubProfileButton(name == kMenuScene);
}

void MainMenuController::MainMenu() {
    MixForMenu();
    Scenes::Load(kMenuScene);
    ShowHubProfileButton(true);
}

void MainMenuController::StartGame() {
    // Calls in the first 1.25 seconds after OnStart are dropped, not queued: one at 1.0 does
    // nothing, one at 1.25 loads the scene.
    if (Clock::Time() - m_startTime < kStartGameDelay) return;
    Scenes::Load("GameScene");
    ShowHubProfileButton(false);
}

void MainMenuController::ApplyMuteSettings(bool isMusicOn, bool isSFXOn) {
    SoundSettings::Apply(*m_audioMixer, isMusicOn, isSFXOn);
}

void MainMenuController::ResetPlayerLevelProgress() {
    // Progress and flag are reset before the reload because the menu reads them as it starts. A
    // flag left set would send it down the next-stage path again.
    LevelLoader::Instance->OverwriteProgress(0);
    LevelLoader::Instance->isLoadingNextLevel = false;
    LoadScene(kMenuScene);
}

void MainMenuController::SetPrefActive(const std::string& pref) {
    Preferences::SetInt(pref, 1);
}

// The checks run from the outermost owner of the key inwards, and the first that applies ends the
// call. TakesBackKey stays true for the rest of the frame in which the window used the key, so it
// does not matter which of the two handles the press first.
void MainMenuController::BackButtonPressed() {
    if (m_accountScreensOpen) return;
    if (LevelDetailWindow::Instance && LevelDetailWindow::Instance->TakesBackKey()) return;
    if (mainMenuAnimator && mainMenuAnimator->IsInState("Tutorial")) return BackToMain();

    // One press closes all the open panels, and the exit prompt appears only if there was none.
    // With settings and credits both open, the first press closes both, the second opens
    // exitConfirmation and the third closes it again, since it is in the list too.
    bool closedOne = false;
    for (const Ref<Object>& panel : {settingsPanel, creditsPanel, exitConfirmation}) {
        if (!panel || !panel->IsActiveSelf()) continue;
        panel->SetActive(false);
        closedOne = true;
    }
    if (!closedOne) exitConfirmation->SetActive(true);
}

void MainMenuController::ToTutorial() {
    SetTutorial(0);
    mainMenuAnimator->SetTrigger("Tutorial");
    ShowHubProfileButton(false);
}

// Pages are moved on and off screen rather than deactivated. A number outside the list leaves them
// all off screen with their dots off.
void MainMenuController::SetTutorial(int number) {
    MixForPlay();
    currentTutorial = number;
    for (int i = 0; i < Count(tutorialPanels); ++i) {
        tutorialButtons.at(i)->sprite = i == number ? buttonOn : buttonOff;
        tutorialPanels[i]->SetLocalPosition(i == number ? OnScreenPos : OffScreenPos);
    }
}

void MainMenuController::IncrementTutorial() {
    // Wraps round: with three pages, 0 goes to 1, 1 to 2, and 2 back to 0.
    SetTutorial(currentTutorial + 1 < Count(tutorialPanels) ? currentTutorial + 1 : 0);
}

void MainMenuController::BackToMain() {
    // Undoes the play mix that SetTutorial set when the pages were shown.
    MixForMenu();
    mainMenuAnimator->SetTrigger("Default");
}

}  // namespace vmag
