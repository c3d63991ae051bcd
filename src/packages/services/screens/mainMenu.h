#pragma once

#include "engine/scene/Component.h"
#include "packages/services/AccountScreens.h"

namespace vmag {

class Animator;
class errorNotification;
class loginScreen;
class popupInfoScreen;
class TextMaterial;
struct RegistrationVariant;

// Why a landing screen was chosen. The names reach analytics.
enum class LandingVariantReason { none, stored, downloaded, noBaseScreen, noRemoteConfig, emptyRemoteConfig };

// The router of the account overlay, which outlives every scene: it switches between the account screens, counts the
// login funnel, loads the landing screen and ends the flow.
class mainMenu : public Component, public AccountScreens {
public:
    Ref<Object> registerScreen;  // holds the two forms
    Ref<Object> signupSubscreen;
    Ref<Object> loginSubscreen;
    Ref<Object> verificationScreen;
    Ref<Object> resetScreen;
    Ref<Object> spinningWheel;
    Ref<Animator> splashAnimator;  // the veil
    Ref<errorNotification> errorPopup;
    Ref<popupInfoScreen> popupInfo;
    Ref<Object> screenFeedback;
    Ref<Object> loadingScreen;
    Ref<Object> profileButtonScreen;
    Ref<Object> deleteUserPopup;
    Ref<Object> logoutScreen;     // the profile
    Ref<Object> trySignUpScreen;  // the registration gate
    Ref<Object> landingScreen;    // the scene's own, until a bundle's takes its place
    Ref<loginScreen> loginScreenScript;
    Ref<Object> loadingScreenForFetch;
    // A bundle carries no fonts, so its texts are given these.
    std::string fontQuillfortia;
    std::string fontPT;
    Ref<TextMaterial> fontQuillfortiaButton;
    Ref<TextMaterial> fontPTLink;

    bool profileButtonWasActive = false;
    bool m_landingScreenReady = false;
    bool m_isTransitioning = false;

    // The login funnel of this run.
    int m_is_login_succeed = 1;
    int m_numberOfLoginAttempts = 0;
    int m_numberOfSignupAttempts = 0;
    int m_numberOfResetPswdAttempts = 0;
    int m_numberOfSignUpSuccess = 0;
    int m_numberOfResetPswdSuccess = 0;
    int m_numberOfConfirmationsAttempts = 0;
    int m_numberOfPrivacyClicks = 0;
    int m_numberOfTermsClicks = 0;
    int m_is_automatic_login = 1;
    int m_is_automatic_skip = 1;
    std::string m_skip_source_screen;
    int m_total_forced_gates_shown = 0;  // over all runs

    // None when no scene has the overlay.
    static Ref<mainMenu> Instance();
    static void Describe(Type<mainMenu>& type);

    // Ends the flow, with or without the veil's fade.
    void ToHubScreen(bool doFadeIn);
    // Goes on to the game, or closes the overlay when the game is already there.
    void MyToHubScreen();
    // Ends the flow because the player pressed skip on that screen.
    void Skip(const std::string& sourceScreen);
    // Shows the veil and waits until it covers the screen.
    Routine FadeOut();

    void ToLoginScreen();
    void ToVerificationScreen();
    void ToResetScreen();
    void toSignupScreen();
    void ResetScreens();
    void ShowSpinningWheel(bool show);
    bool IsSpinningWheelActive() const;
    void CountForcedGate();

    void SendLoginFunnelAnalytic() const;
    void SendSkipAnalytic() const;

    void ShowRegisterScreen(Form form) override;
    void ShowProfileScreen() override;
    void ShowTrySignUpScreen() override;
    void SetFeedbackScreenActive(bool active) override;
    void SetProfileButtonActive(bool active, bool remember) override;
    void SetLoginSkipDisabled(bool disabled) override;
    void PlayErrorPopup() override;
    void TellError(const std::string& text) override;
    void ShowNotice(const std::string& title, const std::string& text) override;
    int TotalForcedGatesShown() const override { return m_total_forced_gates_shown; }

    // ---- LandingLoader.cpp ----

    // Starts the loader. It runs on the router, so it outlasts the screen that asked for it.
    void SetLandingScreenVariation();
    Routine LoadLandingScreenVariant();
    Routine DownloadLandingBundle();
    static void EmitScreenLandingEvent(const std::string& variant, LandingVariantReason reason,
                                       const std::string& errorMessage = "");

private:
    void OnWake() override;
    void OnSceneChanged();
    Routine FadeToHubScreen();
    void ShowOnly(Object& screen);
    void CheckWiring(Problems& problems) const;

    void TakeStoredVariant(const std::string& stored);
    bool TakeVariant(const RegistrationVariant& variant, LandingVariantReason reason);
    void PlaceLandingScreen();
    void ApplyFonts(const Object& screen) const;

    static inline Ref<mainMenu> s_instance;
    std::string m_firstScene;
    bool m_isNewScene = false;
    Ref<Object> landingTemplate;
};

}  // namespace vmag
