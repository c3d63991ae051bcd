#pragma once

#include <string>

namespace vmag {

// What the services hub asks of the account overlay. The overlay's router implements it, and the hub finds it in the
// scene.
class AccountScreens {
public:
    enum class Form { Login, SignUp };

    virtual ~AccountScreens() = default;

    // Hides the other form, shows this one, then shows the screen that holds both.
    virtual void ShowRegisterScreen(Form form) = 0;
    virtual void ShowProfileScreen() = 0;
    // The registration gate.
    virtual void ShowTrySignUpScreen() = 0;
    virtual void SetFeedbackScreenActive(bool active) = 0;
    // With `remember`, a reset of the screens restores this state.
    virtual void SetProfileButtonActive(bool active, bool remember) = 0;
    virtual void SetLoginSkipDisabled(bool disabled) = 0;
    virtual void PlayErrorPopup() = 0;
    // The error banner, with that text in place of its own.
    virtual void TellError(const std::string& text) = 0;
    // Tells the player, in the info pop-up, of something that happened outside the account screens.
    virtual void ShowNotice(const std::string& title, const std::string& text) = 0;

    virtual int TotalForcedGatesShown() const = 0;
};

}  // namespace vmag
