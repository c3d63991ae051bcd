/*
 * Lets the player ask for a password reset and shows a confirmation when the request went through.
 * A press runs a precheck, then a routine that waits for the server under the spinning wheel. The
 * outcome is read from the last call's state, which also picks the panel and fills the analytics
 * event.
 */
#include "packages/services/screens/screenReset.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"

namespace vmag {

REGISTER_TYPE(screenReset);

void screenReset::Describe(Type<screenReset>& type) {
    type.Field("clickReset", &screenReset::clickReset).Required();
    type.Field("errorText", &screenReset::errorText).Required();
    type.Field("loginText", &screenReset::loginText).Required();
    type.Field("backButton", &screenReset::backButton).Required();
    type.Field("resetConfirmationPanel", &screenReset::resetConfirmationPanel).Required();
    type.Field("resetPassPanel", &screenReset::resetPassPanel).Required();
    type.Operation("backButtonAction", &screenReset::backButtonAction);
}

void screenReset::OnStart() {
    clickReset->onClick.Subscribe(this, &screenReset::resetButton);
    backButton->onClick.Subscribe(this, &screenReset::backButtonAction);
}

void screenReset::OnEnable() {
    // The last visit may have ended on the confirmation, so the form is put back first.
    ShowConfirmation(false);
    errorText->text.clear();
    loginText->Focus();
    LogScreenView("ResetPassword");
}

void screenReset::OnDisable() {
    loginText->SetText("");
}

void screenReset::OnFrame() {
    // Going back is ignored while a request is under way.
    if (Input::BackPressed() && !IsBusy()) backButtonAction();
}

void screenReset::resetButton() {
    if (IsBusy()) return;
    // True means no request is sent, yet the attempt is still counted and reported.
    if (Hub().PrecheckLogin(loginText->Text(), errorText)) return SendResetPswdAnalytic();
    Start(DoResetPassword());
}

Routine screenReset::DoResetPassword() {
    Router().ShowSpinningWheel(true);
    const Task<> request = Hub().ResetEmailPasswordClient(loginText->Text());
    co_await request;
    Router().ShowSpinningWheel(false);
    Hub().SetupLastAuthError(errorText);
    // After a failure the form stays up with the typed address, ready for another try.
    ShowConfirmation(LastCallSucceeded());
    SendResetPswdAnalytic();
}

void screenReset::ShowConfirmation(bool show) {
    // The panels are switched as opposites, so exactly one of them is active.
    resetConfirmationPanel->SetActive(show);
    resetPassPanel->SetActive(!show);
}

void screenReset::SendResetPswdAnalytic() {
    // The number includes this attempt: a failure and then a success report 1 and 2, and the next
    // one starts at 1 again. The router's attempts stay at 2, with one success.
    Emit(reset_pswd_attempt{.is_success = LastCallSucceeded(),
                            .auth_error_code = LastErrorNumber(),
                            .auth_error_message = LastErrorName(),
                            .number_of_reset_attempts = ++m_numberOfResetAttempts});
    ++Router().m_numberOfResetPswdAttempts;
    if (!LastCallSucceeded()) return;
    m_numberOfResetAttempts = 0;
    ++Router().m_numberOfResetPswdSuccess;
}

}  // namespace vmag
