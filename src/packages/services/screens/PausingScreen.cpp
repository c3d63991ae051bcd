/*
 * Pauses the game when the screen opens and wires the buttons that its derived screens share. The
 * way back to the game is ReturnToGame, which undoes what OnEnable did.
 */
#include "packages/services/screens/PausingScreen.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace vmag {

void PausingScreen::Describe(Type<PausingScreen>& type) {
    type.Field("backButton", &PausingScreen::backButton).Required();
    type.Field("privacyButton", &PausingScreen::privacyButton).Required();
    type.Field("agreementButton", &PausingScreen::agreementButton).Required();
    type.Field("inboxButton", &PausingScreen::inboxButton).Required();
    type.Field("popupInbox", &PausingScreen::popupInbox).Required();
}

void PausingScreen::OnStart() {
    backButton->onClick.Subscribe(this, &PausingScreen::backButtonAction);
    privacyButton->onClick.Subscribe(this, &PausingScreen::privacyButtonAction);
    agreementButton->onClick.Subscribe(this, &PausingScreen::agreementButtonAction);
    inboxButton->onClick.Subscribe(this, &PausingScreen::inboxButtonAction);
}

// Runs at each activation, whereas the subscriptions in OnStart are made once. An override that
// leaves this call out would open over a game that still runs.
void PausingScreen::OnEnable() {
    Hub().pauseGameInteraction.Raise();
    Hub().SetProfileButtonActive(false, false);
}

// Hide alone does not resume the game, since OnDisable only closes the inbox. The unpause event
// comes last, when the screen is already gone.
void PausingScreen::ReturnToGame() {
    Hub().SetProfileButtonActive(true, false);
    Hide();
    Hub().unpauseGameInteraction.Raise();
}

void PausingScreen::privacyButtonAction() {
    Application::OpenUrl(Hub().privacyLink);
}

void PausingScreen::agreementButtonAction() {
    Application::OpenUrl(Hub().subAgreement);
}

void PausingScreen::inboxButtonAction() {
    LogScreenView("inbox");
    popupInbox->SetActive(true);
}

}  // namespace vmag
