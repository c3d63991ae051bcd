/*
 * Connects the registration gate's buttons and reports how the gate was closed. The hub is asked
 * afresh each time whether the gate is forced, and the answer governs the back button, the Back
 * key and the report. Sign-up and login report, open their own screen and hide this one. Support
 * only opens a link, so the gate stays up and no closing is reported.
 */
#include "packages/services/screens/screenTrySignUp.h"

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"

namespace vmag {

REGISTER_TYPE(screenTrySignUp);

void screenTrySignUp::Describe(Type<screenTrySignUp>& type) {
    type.Base<PausingScreen>();
    type.Field("signupButton", &screenTrySignUp::signupButton).Required();
    type.Field("supportButton", &screenTrySignUp::supportButton).Required();
    type.Field("loginButton", &screenTrySignUp::loginButton).Required();
}

void screenTrySignUp::OnStart() {
    PausingScreen::OnStart();
    signupButton->onClick.Subscribe(this, &screenTrySignUp::signupButtonAction);
    supportButton->onClick.Subscribe(this, &screenTrySignUp::supportButtonAction);
    loginButton->onClick.Subscribe(this, &screenTrySignUp::loginButtonAction);
}

void screenTrySignUp::OnEnable() {
    PausingScreen::OnEnable();
    if (Hub().IsForceRegistration()) {
        Router().CountForcedGate();
        backButton->Owner().SetActive(false);
    }
    LogScreenView("Gate");
}

void screenTrySignUp::OnFrame() {
    // Hiding the back button does not silence the platform's Back key, so the key needs its own
    // check of the forced state.
    if (Input::BackPressed() && !Hub().IsForceRegistration()) backButtonAction();
}

void screenTrySignUp::backButtonAction() {
    sendCloseGateAnalytic("BackAction");
    ReturnToGame();
}

void screenTrySignUp::signupButtonAction() {
    sendCloseGateAnalytic("SignUp");
    Hub().ShowSignUp();
    Hide();
}

void screenTrySignUp::loginButtonAction() {
    Hub().ShowLogin();
    sendCloseGateAnalytic("Login");
    Hide();
}

void screenTrySignUp::supportButtonAction() {
    Application::OpenUrl(Hub().supportLink);
}

void screenTrySignUp::sendCloseGateAnalytic(const std::string& reason) {
    Emit(gate_closed{.is_forced = Hub().IsForceRegistration(),
                     .total_forced_gates_shown = Router().m_total_forced_gates_shown,
                     .closing_reason = reason,
                     .is_gate_landing = 0});
}

}  // namespace vmag
