#pragma once

#include "packages/services/screens/EmailForm.h"

namespace vmag {

class Button;

// Has a sign-in link and code mailed to the address of an existing account.
class loginScreen : public EmailForm {
public:
    Ref<Button> loginButton;
    Ref<Button> forgotPassword;
    Ref<Button> signupButton;
    Ref<Button> skipButton;  // hidden whenever the form is shown
    Ref<Object> signUpPanel;
    Ref<Object> loginApp;  // shown at start

    void ValueChangedLoginText(const std::string& value);
    void RefreshLogInButtonAppearance();
    void SetDisableSkip(bool disabled) { m_disableSkip = disabled; }
    void SetButtonsInteractable(bool interactable);

    // The log-in button's handler.
    void adminDetails();
    void resetPassword() { Router().ToResetScreen(); }
    void signup();
    void skipAction();

    static void Describe(Type<loginScreen>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine DoSign();
    void SendLoginAnalytic();

    int m_numberOfLoginAttempts = 0;  // since the last success
    bool m_disableSkip = false;
};

}  // namespace vmag
