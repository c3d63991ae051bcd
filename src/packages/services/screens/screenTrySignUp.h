#pragma once

#include "packages/services/screens/PausingScreen.h"

namespace vmag {

// The registration gate: asks a player without an account to make one. While the gate is forced there is no way back.
class screenTrySignUp : public PausingScreen {
public:
    Ref<Button> signupButton;
    Ref<Button> supportButton;
    Ref<Button> loginButton;

    void backButtonAction() override;
    void signupButtonAction();
    void loginButtonAction();
    void supportButtonAction();

    static void Describe(Type<screenTrySignUp>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

    void sendCloseGateAnalytic(const std::string& reason);
};

}  // namespace vmag
