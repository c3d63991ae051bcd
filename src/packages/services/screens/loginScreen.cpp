/*
 * Drives the log-in form from typing to the verification step. Typing judges the address and sets
 * the state of the log-in button; pressing it runs a precheck and then a routine that requests the
 * link. Both ways end in one analytics event built from the outcome of the last call. Attempts are
 * counted here since the last success, and on the router without that reset.
 */
#include "packages/services/screens/loginScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"

namespace vmag {

REGISTER_TYPE(loginScreen);

void loginScreen::Describe(Type<loginScreen>& type) {
    type.Base<EmailForm>();
    type.Field("loginButton", &loginScreen::loginButton).Required();
    type.Field("forgotPassword", &loginScreen::forgotPassword).Required();
    type.Field("signupButton", &loginScreen::signupButton).Required();
    type.Field("skipButton", &loginScreen::skipButton).Required();
    type.Field("signUpPanel", &loginScreen::signUpPanel).Required();
    type.Field("loginApp", &loginScreen::loginApp).Required();
    type.State("m_disableSkip", &loginScreen::m_disableSkip);
    type.Operation("skipAction", &loginScreen::skipAction);
}

void loginScreen::OnStart() {
    loginText->onChanged.Subscribe(this, &loginScreen::ValueChangedLoginText);
    loginButton->onClick.Subscribe(this, &loginScreen::adminDetails);
    signupButton->onClick.Subscribe(this, &loginScreen::signup);
    forgotPassword->onClick.Subscribe(this, &loginScreen::resetPassword);
    skipButton->onClick.Subscribe(this, &loginScreen::skipAction);
    Emit(login_screen_shown{});
    loginApp->SetActive(true);
}

void loginScreen::OnEnable() {
    ClearAddress();
    // The button follows loginTextValid, so it is refreshed after the address has been cleared.
    RefreshLogInButtonAppearance();
    skipButton->Owner().SetActive(false);
    loginText->Focus();
    LogScreenView("Login");
}

void loginScreen::OnDisable() {
    ClearAddress();
    // skipAction leaves the buttons disabled; without this the form would come back with dead
    // buttons.
    SetButtonsInteractable(true);
}

void loginScreen::ValueChangedLoginText(const std::string& value) {
    JudgeAddress(value);
    RefreshLogInButtonAppearance();
}

void loginScreen::RefreshLogInButtonAppearance() {
    loginButton->interactable = loginTextValid == true;
}

void loginScreen::SetButtonsInteractable(bool interactable) {
    for (const Ref<Button>& button : {loginButton, skipButton, signupButton, forgotPassword})
        button->interactable = interactable;
}

void loginScreen::adminDetails() {
    if (IsBusy()) return;
    // True ends the attempt before a link is requested, but the attempt is still counted and
    // reported.
    if (Hub().PrecheckLogin(loginText->Text(), errorEmailText)) return SendLoginAnalytic();
    Start(DoSign());
}

Routine loginScreen::DoSign() {
    co_await RequestLink(true);
    SendLoginAnalytic();
    if (LastCallSucceeded()) OpenVerification("Login");
}

void loginScreen::SendLoginAnalytic() {
    // The count is raised while the event is built, so it includes this attempt: two failures and
    // a success report 1, 2 and 3. The next attempt reports 1 again, while the router's count goes
    // on to 4.
    Emit(login_attempt{.is_success = LastCallSucceeded(),
                       .auth_error_code = LastErrorNumber(),
                       .auth_error_message = LastErrorName(),
                       .number_of_login_attempts = ++m_numberOfLoginAttempts,
                       .is_gate_active = Hub().IsForceRegistration(),
                       .has_been_previously_logged = Hub().HasBeenPrevioslyLogged()});
    ++Router().m_numberOfLoginAttempts;
    if (!LastCallSucceeded()) return;
    m_numberOfLoginAttempts = 0;
    Router().m_is_login_succeed = 1;
    // The router starts with 1 here, so without this the funnel would report an automatic login.
    Router().m_is_automatic_login = 0;
}

void loginScreen::signup() {
    Hide();
    signUpPanel->SetActive(true);
}

void loginScreen::skipAction() {
    SetButtonsInteractable(false);
    Router().Skip("Login");
}

}  // namespace vmag
