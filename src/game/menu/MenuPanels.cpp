/*
 * Drives the main menu's options, credits, quit question, version label and profile button. Panels
 * built on ClosablePanel listen for the back key while they are enabled and turn it into a click
 * of their close button, so both ways out run the same listeners. The options own no settings: the
 * sound switches live in SoundSettings and the two row choices in Preferences, and a change is
 * written there first and then read back to redraw the panel. Options and credits take turns, each
 * hiding itself before it shows the other.
 */
#include "game/menu/MenuPanels.h"

#include "backend/client/Backend.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/MenuWidgets.h"
#include "game/music/SoundSettings.h"
#include "game/player/InputHandler.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

// The stored number is an index from 0: with 1 stored and three glows, only the second is lit. An
// index outside the list leaves them all dark.
void LightChosen(const std::vector<Ref<Image>>& glows, const std::string& key) {
    const int chosen = Preferences::GetInt(key);
    for (int i = 0; i < Count(glows); ++i) glows[i]->SetEnabled(i == chosen);
}

// An empty address makes the link do nothing. The back end's address is filled in at the moment of
// the click, so "${BASE}/help" follows the settings current at that time.
void OpenLink(const std::string& url) {
    if (!url.empty()) Application::OpenUrl(ReplaceAll(url, "${BASE}", Backend::Current().settings.url));
}

}  // namespace

REGISTER_TYPE(MainMenuOptionsPanel);
REGISTER_TYPE(MainMenuCreditsPopup);
REGISTER_TYPE(ExitConfirmation);
REGISTER_TYPE(BuildNumberDisplay);
REGISTER_TYPE(QFProfileButton);

void ClosablePanel::Describe(Type<ClosablePanel>& type) {
    type.Field("closeButton", &ClosablePanel::closeButton).Required();
}

// Paired with OnDisable, so that a panel hears the back key only while it is enabled. Without the
// pairing, a closed panel would go on pressing its button.
void ClosablePanel::OnEnable() {
    InputHandler::BackButtonPressed.Subscribe(this, &ClosablePanel::BackButtonPressed);
}

void ClosablePanel::OnDisable() {
    InputHandler::BackButtonPressed.Unsubscribe(this);
}

// Raises the button's own event instead of hiding the panel, so that whatever is attached to the
// click also runs for the back key. The button is used without a check, which is why the field is
// required.
void ClosablePanel::BackButtonPressed() {
    closeButton->onClick.Raise();
}

void MainMenuOptionsPanel::Describe(Type<MainMenuOptionsPanel>& type) {
    type.Base<ClosablePanel>();
    type.Field("musicMuteLine", &MainMenuOptionsPanel::musicMuteLine);
    type.Field("sfxMuteLine", &MainMenuOptionsPanel::sfxMuteLine);
    type.Field("buttonLayoutPrefKey", &MainMenuOptionsPanel::buttonLayoutPrefKey).Required();
    type.Field("buttonLayoutSelectionGlows", &MainMenuOptionsPanel::buttonLayoutSelectionGlows);
    type.Field("movementOptionPrefKey", &MainMenuOptionsPanel::movementOptionPrefKey).Required();
    type.Field("movementOptionSelectionGlows", &MainMenuOptionsPanel::movementOptionSelectionGlows);
    type.Field("supportURL", &MainMenuOptionsPanel::supportURL);
    type.Field("privacyPolicyURL", &MainMenuOptionsPanel::privacyPolicyURL);
    type.Field("m_creditsMenu", &MainMenuOptionsPanel::m_creditsMenu).Required();
    // Copies of what SoundSettings holds. ReadSwitches overwrites them, so a switch has to be
    // changed in SoundSettings, not here.
    type.State("musicOn", &MainMenuOptionsPanel::musicOn);
    type.State("sfxOn", &MainMenuOptionsPanel::sfxOn);
    type.Operation("OpenPanel", &MainMenuOptionsPanel::OpenPanel);
    type.Operation("ToggleMusic", &MainMenuOptionsPanel::ToggleMusic);
    type.Operation("ToggleSFX", &MainMenuOptionsPanel::ToggleSFX);
    type.Operation("SetButtonLayout", &MainMenuOptionsPanel::SetButtonLayout);
    type.Operation("SetMovementOption", &MainMenuOptionsPanel::SetMovementOption);
    type.Operation("UpdateButtonLayoutGlows", &MainMenuOptionsPanel::UpdateButtonLayoutGlows);
    type.Operation("UpdateMovementOptionGlows", &MainMenuOptionsPanel::UpdateMovementOptionGlows);
    type.Operation("ShowCredits", &MainMenuOptionsPanel::ShowCredits);
    type.Operation("OpenContactLink", &MainMenuOptionsPanel::OpenContactLink);
    type.Operation("OpenPrivacyPolicyLink", &MainMenuOptionsPanel::OpenPrivacyPolicyLink);
}

// Redraws everything, because the stored settings may have changed while the panel was hidden.
// Starting the component reads only the sound switches, so the glows rely on this call or on their
// own update operations.
void MainMenuOptionsPanel::OpenPanel() {
    Owner().SetActive(true);
    ReadSwitches();
    UpdateButtonLayoutGlows();
    UpdateMovementOptionGlows();
}

void MainMenuOptionsPanel::ReadSwitches() {
    musicOn = SoundSettings::IsMusicOn();
    sfxOn = SoundSettings::IsSFXOn();
    SetShown(musicMuteLine, !musicOn);
    SetShown(sfxMuteLine, !sfxOn);
}

// Flips the stored value and not the musicOn copy, so an outdated copy can't turn the switch the
// wrong way.
void MainMenuOptionsPanel::ToggleMusic() {
    SoundSettings::SetMusicOn(!SoundSettings::IsMusicOn());
    ApplySwitches();
}

void MainMenuOptionsPanel::ToggleSFX() {
    SoundSettings::SetSFXOn(!SoundSettings::IsSFXOn());
    ApplySwitches();
}

// The reading comes first because it refreshes the two fields that are then handed to the
// controller. Both mean "on": after music is switched off, the first argument is false.
void MainMenuOptionsPanel::ApplySwitches() {
    ReadSwitches();
    MainMenuController::Instance->ApplyMuteSettings(musicOn, sfxOn);
}

// The choice must be stored before the redraw, since the glows are lit from the stored key and not
// from the argument.
void MainMenuOptionsPanel::SetButtonLayout(int to) {
    Preferences::SetInt(buttonLayoutPrefKey, to);
    UpdateButtonLayoutGlows();
}

void MainMenuOptionsPanel::SetMovementOption(int to) {
    Preferences::SetInt(movementOptionPrefKey, to);
    UpdateMovementOptionGlows();
}

void MainMenuOptionsPanel::UpdateButtonLayoutGlows() {
    LightChosen(buttonLayoutSelectionGlows, buttonLayoutPrefKey);
}

void MainMenuOptionsPanel::UpdateMovementOptionGlows() {
    LightChosen(movementOptionSelectionGlows, movementOptionPrefKey);
}

// The options go off before the credits come on, so that the two panels don't both listen for the
// back key.
void MainMenuOptionsPanel::ShowCredits() {
    Owner().SetActive(false);
    m_creditsMenu->SetActive(true);
}

void MainMenuOptionsPanel::OpenContactLink() {
    OpenLink(supportURL);
}

void MainMenuOptionsPanel::OpenPrivacyPolicyLink() {
    OpenLink(privacyPolicyURL);
}

void MainMenuCreditsPopup::Describe(Type<MainMenuCreditsPopup>& type) {
    type.Base<ClosablePanel>();
    type.Field("m_settingsMenu", &MainMenuCreditsPopup::m_settingsMenu).Required();
    type.Operation("Close", &MainMenuCreditsPopup::Close);
}

// The mirror of ShowCredits. It shows the options' object without going through OpenPanel, so the
// glows stay as they were left.
void MainMenuCreditsPopup::Close() {
    Owner().SetActive(false);
    m_settingsMenu->SetActive(true);
}

void ExitConfirmation::Describe(Type<ExitConfirmation>& type) {
    type.Operation("ExitGame", &ExitConfirmation::ExitGame);
    type.Operation("Return", &ExitConfirmation::Return);
}

void ExitConfirmation::ExitGame() {
    Application::Quit();
}

void BuildNumberDisplay::Describe(Type<BuildNumberDisplay>& type) {
    type.Field("m_buildText", &BuildNumberDisplay::m_buildText).Required();
}

// Written once, at the start: version 1.4.0 reads "v.1.4.0".
void BuildNumberDisplay::OnStart() {
    m_buildText->text = "v." + Application::Version();
}

void QFProfileButton::Describe(Type<QFProfileButton>& type) {
    type.Operation("OpenQFProfile", &QFProfileButton::OpenQFProfile);
}

// The flag is stored before the hub hears of the press, so that code run by the press already
// finds it set. Without a hub the flag is still stored, but nothing opens.
void QFProfileButton::OpenQFProfile() {
    Preferences::SetInt("forceRegistration", 1);
    if (const auto hub = quillfortPlusSystem::Instance()) hub->CustomProfileButtonPressed();
}

}  // namespace vmag
