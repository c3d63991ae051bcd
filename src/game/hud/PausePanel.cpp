/*
 * Drives the pause overlay from opening to closing, plus two small components shown with it: the
 * question before leaving and the heading over the card list. Opening registers with the focus
 * handler, brings the card list up to date, listens for the back key and eases the time scale to
 * 0. Closing reverses this at once, but the object stays active until the closing animation calls
 * DisablePausePanel. IsOpen is therefore already false while the panel is still visible, and a
 * reopening in that span has to be handled.
 */
#include "game/hud/PausePanel.h"

#include "engine/animation/Animator.h"
#include "engine/content/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/levels/LevelLoader.h"
#include "game/music/MixManager.h"
#include "game/music/SoundSettings.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerStats.h"
#include "game/run/AppFocusHandler.h"
#include "game/run/GameManager.h"
#include "game/run/TimeManager.h"
#include "game/upgrades/IntraLevelUpgradeDetailDisplay.h"
#include "game/upgrades/IntraLevelUpgradeItem.h"
#include "game/upgrades/IntraPlayerDeckHolder.h"
#include "packages/sound/AudioManager.h"

namespace vmag {
namespace {

void SetAudioPaused(bool paused) {
    if (const auto audio = AudioManager::Instance()) audio->PauseAudio(paused);
}

// Both switches go out together, read back from the stored settings, so callers must store a
// change first. Without a GameManager the change is stored but not applied here.
void ApplySoundSwitches() {
    if (const auto game = GameManager::Instance) {
        game->ApplyMuteSettings(SoundSettings::IsMusicOn(), SoundSettings::IsSFXOn());
    }
}

}  // namespace

REGISTER_TYPE(PausePanel);
REGISTER_TYPE(GameExitConfirmation);
REGISTER_TYPE(LevelName);

void PausePanel::Describe(Type<PausePanel>& type) {
    // Not required, unlike the buttons and images, because OnWake searches for a TimeManager and a
    // deck holder when these are left unset.
    type.Field("timeManager", &PausePanel::timeManager);
    type.Field("closeButton", &PausePanel::closeButton).Required();
    type.Field("pauseAnimator", &PausePanel::pauseAnimator).Required();
    type.Field("musicSlashImage", &PausePanel::musicSlashImage).Required();
    type.Field("sfxSlashImage", &PausePanel::sfxSlashImage).Required();
    type.Field("pauseTimeDuration", &PausePanel::pauseTimeDuration);
    type.Field("unPauseTimeDuration", &PausePanel::unPauseTimeDuration);
    type.Field("playerDeck", &PausePanel::playerDeck);
    type.Field("defaultItemObject", &PausePanel::defaultItemObject).Required();
    type.Field("upgradeDisplay", &PausePanel::upgradeDisplay).Required();
    type.Field("noTechAvailableText", &PausePanel::noTechAvailableText).Required();
    type.State("IsOpen", &PausePanel::IsOpen);
    type.State("pauseDisabledFlags", &PausePanel::pauseDisabledFlags);
    type.State("upgradeItems", &PausePanel::upgradeItems);
    type.Property("pauseEnabled", &PausePanel::PauseEnabled);
    type.Operation("OpenPausePanel", &PausePanel::OpenPausePanel);
    type.Operation("ClosePausePanel", &PausePanel::ClosePausePanel);
    type.Operation("DisablePausePanel", &PausePanel::DisablePausePanel);
    type.Operation("FlagPauseDisabled", &PausePanel::FlagPauseDisabled);
    type.Operation("ShowUpgradeInfo", &PausePanel::ShowUpgradeInfo);
    type.Operation("ToggleMusic", &PausePanel::ToggleMusic);
    type.Operation("ToggleSFX", &PausePanel::ToggleSFX);
    type.Operation("RestartButtonPressed", &PausePanel::RestartButtonPressed);
    type.Rule(&PausePanel::Check);
}

void PausePanel::Check(Problems& problems) const {
    if (!Owner().IsActiveSelf()) problems.push_back("must start active, so that it can register; it hides itself");
    // Opening takes the time scale to 0, so an animator on game time would stall before the
    // opening finished.
    if (pauseAnimator && !pauseAnimator->realTime) problems.push_back("its animator must run in real time");
}

// Registers the panel before hiding it, so other code can reach Instance while the object is
// inactive. Pause and UnPause use timeManager without a check, so one must be assigned or found
// here.
void PausePanel::OnWake() {
    Instance = this;
    if (!timeManager) timeManager = Find<TimeManager>();
    if (!playerDeck) playerDeck = Find<IntraPlayerDeckHolder>();
    Owner().SetActive(false);
}

// The end of a run has its own time scale and its own panels, which count real time.
bool PausePanel::CanOpen() const {
    // A missing player or game manager does not block opening; only a lock, a chomp in progress or
    // a finished run does.
    const auto player = PlayerStats::Instance;
    const auto game = GameManager::Instance;
    return PauseEnabled() && !(player && player->IsChomping()) && !(game && game->isGameOver);
}

void PausePanel::OpenPausePanel() {
    if (IsOpen || !CanOpen()) return;
    AppFocusHandler::AddToOpen(this, true, false);
    IsOpen = true;
    // Must precede the test for an empty upgradeItems below, or the first card taken would still
    // show the "no tech" text.
    UpdateUpgrades();
    ShowUpgradeInfo(0);
    // The object is still active here only if the closing animation has not ended, and then the
    // trigger is needed to turn it around. Asking after SetActive(true) would lose that
    // distinction.
    if (Owner().IsActive()) pauseAnimator->SetTrigger("Opened");
    Owner().SetActive(true);
    if (const auto mix = MixManager::Instance()) mix->SetMix_LevelUp();
    noTechAvailableText->SetEnabled(upgradeItems.empty());
    ShowSoundSwitches();
    // Only while open: a key press that reopens the closing panel must not close it again.
    InputHandler::BackButtonPressed.Subscribe(this, &PausePanel::BackButtonPressed);
    // Comes last, so that listeners to OnPause find IsOpen set and the panel filled.
    Pause();
}

void PausePanel::ShowOpened() {
    if (!IsOpen) return;
    pauseAnimator->SetBool("Opened", false);  // a trigger left set would play the opening over again
    pauseAnimator->PlayAt("Open", 1);
}

void PausePanel::ClosePausePanel() {
    if (!IsOpen) return;
    AppFocusHandler::RemoveFromOpen(this);
    IsOpen = false;
    InputHandler::BackButtonPressed.Unsubscribe(this);
    if (const auto mix = MixManager::Instance()) mix->SetMix_GamePlay();
    UnPause();
    pauseAnimator->SetTrigger("Closed");
}

void PausePanel::DisablePausePanel() {
    // If the panel was reopened while closing, a late call from the closing state finds IsOpen
    // true and must not hide it.
    if (!IsOpen) Owner().SetActive(false);
}

void PausePanel::BackButtonPressed() {
    // A question on top of the panel takes the key.
    if (!Owner().GetInChildren<GameExitConfirmation>()) closeButton->onClick.Raise();
}

void PausePanel::Pause() {
    timeManager->SetWantedTimeScale(0, pauseTimeDuration);
    // Restart keeps a single pending wait in the handle, which UnpauseAudio needs in order to
    // cancel it.
    Restart(m_pendingAudioPause, PauseAudio());
    OnPause.Raise(true);
}

Routine PausePanel::PauseAudio() {
    // Lets the sound run on while time slows down. The wait counts real seconds, since game time
    // is coming to a stop.
    co_await RealSeconds(pauseTimeDuration);
    SetAudioPaused(true);
}

void PausePanel::UnPause() {
    timeManager->SetWantedTimeScale(1, unPauseTimeDuration);
    UnpauseAudio();
    OnPause.Raise(false);
}

void PausePanel::UnpauseAudio() {
    // Closing before pauseTimeDuration has passed leaves the wait pending. Unless it is stopped
    // first, it would silence the sound after play has resumed.
    m_pendingAudioPause.Stop();
    SetAudioPaused(false);
}

// The deck only grows, so the entries made earlier still hold.
void PausePanel::UpdateUpgrades() {
    if (!playerDeck) return;
    const auto& cards = playerDeck->playerDeck.cards;
    // Starts at the number of entries already made: with 3 entries and 5 cards, only indexes 3 and
    // 4 are spawned.
    for (int index = Count(upgradeItems); index < Count(cards); ++index) {
        // Spawned inactive, beside the template, so that the sprite and the index are in place
        // before the entry is enabled.
        Object& entry = SpawnInactive(defaultItemObject->Owner(), defaultItemObject->Owner().Parent());
        const auto item = entry.Get<IntraLevelUpgradeItem>();
        item->SetItemSprite(cards[index]->cardSprite);
        // The position in the deck serves as the ID, which is what ShowUpgradeInfo looks up.
        item->upgradeID = index;
        entry.SetActive(true);
        upgradeItems.push_back(item);
    }
}

void PausePanel::ShowUpgradeInfo(int upgradeID) {
    // An index outside the deck, such as 0 while no card is held, hides the detail display instead
    // of failing.
    const bool hasCard = playerDeck && HasIndex(playerDeck->playerDeck.cards, upgradeID);
    upgradeDisplay->Owner().SetActive(hasCard);
    if (hasCard) upgradeDisplay->ShowCardDisplay(playerDeck->playerDeck.cards[upgradeID]);
}

void PausePanel::ShowSoundSwitches() {
    musicSlashImage->SetEnabled(!SoundSettings::IsMusicOn());
    sfxSlashImage->SetEnabled(!SoundSettings::IsSFXOn());
}

void PausePanel::ToggleMusic() {
    SoundSettings::SetMusicOn(!SoundSettings::IsMusicOn());
    ShowSoundSwitches();
    ApplySoundSwitches();
}

void PausePanel::ToggleSFX() {
    SoundSettings::SetSFXOn(!SoundSettings::IsSFXOn());
    ShowSoundSwitches();
    ApplySoundSwitches();
}

void PausePanel::RestartButtonPressed() {
    Scenes::Load("SpaceShooterScene");
}

void GameExitConfirmation::Describe(Type<GameExitConfirmation>& type) {
    type.Field("pausePanel", &GameExitConfirmation::pausePanel).Required();
    type.Field("onboardingObjects", &GameExitConfirmation::onboardingObjects);
    type.Operation("Close", &GameExitConfirmation::Close);
    type.Operation("Confirm", &GameExitConfirmation::Confirm);
}

// Listens only while enabled, so a hidden question does not react to the key.
void GameExitConfirmation::OnEnable() {
    InputHandler::BackButtonPressed.Subscribe(this, &GameExitConfirmation::BackButtonPressed);
}

void GameExitConfirmation::OnDisable() {
    InputHandler::BackButtonPressed.Unsubscribe(this);
}

void GameExitConfirmation::BackButtonPressed() {
    // Empty entries in the list count as inactive.
    if (std::ranges::any_of(onboardingObjects, [](Ref<Object> object) { return object && object->IsActive(); })) return;
    Log::Info("Count is zero ");
    if (pausePanel->IsOpen) Close();
}

void GameExitConfirmation::Confirm() {
    Scenes::Load("MainMenu");
}

void LevelName::Describe(Type<LevelName>& type) {
    type.Field("m_levelNameText", &LevelName::m_levelNameText).Required();
}

void LevelName::OnStart() {
    // With no stage selected the label keeps its authored text.
    if (const auto stage = LevelLoader::SelectedStage()) m_levelNameText->text = "Acquired Tech / " + stage->Name;
}

}  // namespace vmag
