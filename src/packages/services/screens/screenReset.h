/*
 * Declares the password reset overlay: its scene references, a running count of attempts, and a
 * back action that goes through the router to the login screen.
 */
#pragma once

#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class Button;
class Label;
class TextInput;

// Has a link mailed that resets an account's password.
class screenReset : public OverlayScreen {
public:
    Ref<Button> clickReset;
    Ref<Label> errorText;
    Ref<TextInput> loginText;
    Ref<Button> backButton;
    Ref<Object> resetConfirmationPanel;
    Ref<Object> resetPassPanel;

    void resetButton();
    void backButtonAction() { Router().ToLoginScreen(); }

    static void Describe(Type<screenReset>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // A routine may wait over several frames, so the call returns before the reset is settled.
    Routine DoResetPassword();
    void ShowConfirmation(bool show);
    void SendResetPswdAnalytic();

    int m_numberOfResetAttempts = 0;  // since the last success
};

}  // namespace vmag
