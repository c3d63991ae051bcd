/*
 * Switches the account overlay between its screens and ends the flow. The end runs from
 * ToHubScreen, through an optional fade, to MyToHubScreen, which reports either the login funnel
 * or a skip and then loads the game scene or closes the screens. m_isNewScene decides between
 * those two, and OnSceneChanged sets it once. m_isTransitioning holds off further calls while a
 * fade runs. Screens raise the public funnel counters directly, so they must do so before the flow
 * ends.
 */
#include "packages/services/screens/mainMenu.h"

#include "engine/animation/Animator.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "engine/text/TextEffects.h"
#include "packages/services/screens/AccountWidgets.h"
#include "packages/services/screens/Popups.h"
#include "packages/services/screens/loginScreen.h"

namespace vmag {
namespace {

// Renaming this key would lose the count stored by earlier runs.
constexpr std::string_view kTotalGatesKey = "totalGatesShown";
// Serves both as the key of the stored preference and as the name of the analytics property.
constexpr const char* kPreviouslyLogged = "previouslyLogged";
// FadeOut waits for this very state, so with an animator that lacks it the wait would not end.
// CheckWiring reports that case.
constexpr std::string_view kVeilState = "black_veil_fadeout";
constexpr int kSceneAfterAccount = 1;

quillfortPlusSystem& Hub() {
    return *quillfortPlusSystem::Instance();
}

FirebaseAnalyticsManager& Analytics() {
    return *FirebaseAnalyticsManager::Instance();
}

}  // namespace

REGISTER_TYPE(mainMenu);

void mainMenu::Describe(Type<mainMenu>& type) {
    type.Field("registerScreen", &mainMenu::registerScreen).Required();
    type.Field("signupSubscreen", &mainMenu::signupSubscreen).Required();
    type.Field("loginSubscreen", &mainMenu::loginSubscreen).Required();
    type.Field("verificationScreen", &mainMenu::verificationScreen).Required();
    type.Field("resetScreen", &mainMenu::resetScreen).Required();
    type.Field("spinningWheel", &mainMenu::spinningWheel).Required();
    type.Field("splashAnimator", &mainMenu::splashAnimator).Required();
    type.Field("errorPopup", &mainMenu::errorPopup).Required();
    type.Field("popupInfo", &mainMenu::popupInfo).Required();
    type.Field("screenFeedback", &mainMenu::screenFeedback).Required();
    type.Field("loadingScreen", &mainMenu::loadingScreen).Required();
    type.Field("profileButtonScreen", &mainMenu::profileButtonScreen).Required();
    type.Field("deleteUserPopup", &mainMenu::deleteUserPopup).Required();
    type.Field("logoutScreen", &mainMenu::logoutScreen).Required();
    type.Field("trySignUpScreen", &mainMenu::trySignUpScreen).Required();
    type.Field("landingScreen", &mainMenu::landingScreen).Required();
    type.Field("loginScreenScript", &mainMenu::loginScreenScript).Required();
    type.Field("loadingScreenForFetch", &mainMenu::loadingScreenForFetch).Required();
    type.Field("fontQuillfortia", &mainMenu::fontQuillfortia);
    type.Field("fontPT", &mainMenu::fontPT);
    type.Field("fontQuillfortiaButton", &mainMenu::fontQuillfortiaButton);
    type.Field("fontPTLink", &mainMenu::fontPTLink);
    type.State("m_landingScreenReady", &mainMenu::m_landingScreenReady);
    type.State("m_isTransitioning", &mainMenu::m_isTransitioning);
    type.State("m_total_forced_gates_shown", &mainMenu::m_total_forced_gates_shown);
    type.Property("IsSpinningWheelActive", &mainMenu::IsSpinningWheelActive);
    type.Operation("ToHubScreen", &mainMenu::ToHubScreen);
    type.Operation("ToLoginScreen", &mainMenu::ToLoginScreen);
    type.Operation("ToVerificationScreen", &mainMenu::ToVerificationScreen);
    type.Operation("ToResetScreen", &mainMenu::ToResetScreen);
    type.Operation("toSignupScreen", &mainMenu::toSignupScreen);
    type.Operation("ResetScreens", &mainMenu::ResetScreens);
    type.Operation("ShowSpinningWheel", &mainMenu::ShowSpinningWheel);
    type.Operation("SetLandingScreenVariation", &mainMenu::SetLandingScreenVariation);
    type.Rule(&mainMenu::CheckWiring);
}

void mainMenu::CheckWiring(Problems& problems) const {
    // Both checks pass over unset references, so the rule can also run on an object that is not
    // fully wired.
    if (splashAnimator && !splashAnimator->states.Find(kVeilState))
        problems.push_back(fmt::format("the veil has no state \"{}\"", kVeilState));
    // loadingScreen is not in this list, so it may start active.
    for (const Ref<Object>& screen : {registerScreen, verificationScreen, resetScreen, spinningWheel, screenFeedback,
                                      deleteUserPopup, logoutScreen, trySignUpScreen, landingScreen}) {
        if (screen && screen->IsActiveSelf()) problems.push_back(screen->name + " must start inactive");
    }
}

Ref<mainMenu> mainMenu::Instance() {
    // An empty result is not final: the search is repeated on the next call until an overlay is
    // found.
    if (!s_instance) s_instance = Find<mainMenu>();
    return s_instance;
}

void mainMenu::OnWake() {
    // Later gates are added to the stored total, so it has to be read before the first
    // CountForcedGate, which writes the whole sum back.
    m_total_forced_gates_shown = Preferences::GetCount(kTotalGatesKey);
    KeepAcrossScenes(Owner());
    m_firstScene = Scenes::Current();
    Scenes::OnChanged().Subscribe(this, &mainMenu::OnSceneChanged);
}

void mainMenu::OnSceneChanged() {
    // At position 0 or below the change is ignored and the subscription stays. The first change to
    // a higher position closes the screens and ends the subscription, so later scene changes leave
    // the overlay alone.
    if (Scenes::CurrentPosition() <= 0) return;
    Log::Info("Scenes: {}, {}", m_firstScene.empty() ? "Replaced" : m_firstScene, Scenes::Current());
    ResetScreens();
    m_isNewScene = true;
    Scenes::OnChanged().Unsubscribe(this);
}

void mainMenu::ToHubScreen(bool doFadeIn) {
    // A second call during the fade would start a second routine, and the end of the flow would be
    // reported twice.
    if (m_isTransitioning) return;
    if (!doFadeIn) return MyToHubScreen();
    // Set before the routine starts, and cleared by MyToHubScreen when the fade is over.
    m_isTransitioning = true;
    Start(FadeToHubScreen());
}

Routine mainMenu::FadeToHubScreen() {
    co_await FadeOut();
    MyToHubScreen();
}

Routine mainMenu::FadeOut() {
    splashAnimator->Owner().SetActive(true);
    do {
        // A frame passes before the first look, so that the animator just switched on can advance.
        // The loop ends only when the veil's state is reached and its time is at least 1: at 0.98
        // another frame passes.
        co_await NextFrame();
    } while (!splashAnimator->IsInState(kVeilState) || splashAnimator->NormalizedTime() < 1);
}

void mainMenu::MyToHubScreen() {
    if (!Hub().gameName.empty()) Hub().WriteInstalled(Hub().gameName);
    if (Hub().isSignedIn()) {
        Analytics().SetUserProperty("qfplus_id", Hub().getUserEmail());
        SendLoginFunnelAnalytic();
        // Written after the funnel event has been sent, so this login cannot change the
        // has_been_previously_logged value of its own event.
        Preferences::SetInt(kPreviouslyLogged, 1);
        Analytics().SetUserProperty(kPreviouslyLogged, "1");
    } else {
        // Ending without a sign-in is reported as a skip even when no skip button was pressed;
        // m_is_automatic_skip tells the two apart.
        SendSkipAnalytic();
    }
    m_isTransitioning = false;
    if (m_isNewScene) {
        ResetScreens();
    } else {
        // The screens are not closed here. OnSceneChanged does that once the new scene is there,
        // so a veil that was faded in stays up during the change.
        Scenes::Load(kSceneAfterAccount);
    }
}

void mainMenu::Skip(const std::string& sourceScreen) {
    Hub().SetSkipLogin(true);
    // SendSkipAnalytic reads this and the source screen when the flow ends, so both are set before
    // ToHubScreen.
    m_is_automatic_skip = 0;
    m_skip_source_screen = sourceScreen;
    ToHubScreen(true);
}

void mainMenu::ToLoginScreen() {
    Hub().ShowLogin();
    ShowOnly(*registerScreen);
}

void mainMenu::ToVerificationScreen() {
    ShowOnly(*verificationScreen);
}

void mainMenu::ToResetScreen() {
    ShowOnly(*resetScreen);
}

void mainMenu::toSignupScreen() {
    // Does not choose between the two forms inside registerScreen, unlike ShowRegisterScreen.
    ShowOnly(*registerScreen);
}

// Of the three screens that lead to each other.
void mainMenu::ShowOnly(Object& screen) {
    for (const Ref<Object>& other : {registerScreen, verificationScreen, resetScreen}) {
        // The wanted screen is passed over, so one that is already shown is not switched off and
        // on, which would run its OnDisable and OnEnable and clear what was typed.
        if (other.Pointer() != &screen) other->SetActive(false);
    }
    screen.SetActive(true);
}

void mainMenu::ResetScreens() {
    splashAnimator->Owner().SetActive(false);
    for (const Ref<Object>& screen :
         {registerScreen, verificationScreen, resetScreen, loadingScreen, loadingScreenForFetch, landingScreen}) {
        screen->SetActive(false);
    }
    // The button returns to its remembered state instead of being switched off with the rest.
    profileButtonScreen->SetActive(profileButtonWasActive);
    // Raised last, when the account screens are already closed.
    Hub().unpauseGameInteraction.Raise();
}

void mainMenu::ShowSpinningWheel(bool show) {
    spinningWheel->SetActive(show);
}

bool mainMenu::IsSpinningWheelActive() const {
    return spinningWheel->IsActive();
}

void mainMenu::CountForcedGate() {
    // The raised total is stored at once, so it does not depend on the run ending in an orderly
    // way: a stored 4 becomes 5 here.
    Preferences::SetInt(kTotalGatesKey, ++m_total_forced_gates_shown);
}

void mainMenu::SendLoginFunnelAnalytic() const {
    Analytics().EmitEvent(total_login_funnel{.is_automatic_login = m_is_automatic_login,
                                             .is_login_success = m_is_login_succeed,
                                             .number_of_signup_success = m_numberOfSignUpSuccess,
                                             .number_of_reset_pswd_success = m_numberOfResetPswdSuccess,
                                             .login_attempts = m_numberOfLoginAttempts,
                                             .signup_attempts = m_numberOfSignupAttempts,
                                             .reset_pswd_attemts = m_numberOfResetPswdAttempts,
                                             .number_of_confirmations_attempts = m_numberOfConfirmationsAttempts,
                                             .number_of_privacy_clicks = m_numberOfPrivacyClicks,
                                             .number_of_terms_clicks = m_numberOfTermsClicks,
                                             .is_gate_active = Hub().IsForceRegistration(),
                                             .has_been_previously_logged = Hub().HasBeenPrevioslyLogged()});
}

void mainMenu::SendSkipAnalytic() const {
    Analytics().EmitEvent(skip_login{.screen_source = m_skip_source_screen, .is_automatic = m_is_automatic_skip});
}

void mainMenu::ShowRegisterScreen(Form form) {
    // The other form goes off and the wanted one on before their parent is shown, so the wrong
    // form does not appear for a moment.
    const bool signUp = form == Form::SignUp;
    (signUp ? loginSubscreen : signupSubscreen)->SetActive(false);
    (signUp ? signupSubscreen : loginSubscreen)->SetActive(true);
    registerScreen->SetActive(true);
}

void mainMenu::ShowProfileScreen() {
    logoutScreen->SetActive(true);
}

void mainMenu::ShowTrySignUpScreen() {
    trySignUpScreen->SetActive(true);
}

void mainMenu::SetFeedbackScreenActive(bool active) {
    screenFeedback->SetActive(active);
}

void mainMenu::SetProfileButtonActive(bool active, bool remember) {
    // With remember false the change is temporary: after (true, true) and then (false, false) the
    // button is hidden, and ResetScreens shows it again.
    if (remember) profileButtonWasActive = active;
    profileButtonScreen->SetActive(active);
}

void mainMenu::SetLoginSkipDisabled(bool disabled) {
    loginScreenScript->SetDisableSkip(disabled);
}

void mainMenu::PlayErrorPopup() {
    errorPopup->Play();
}

void mainMenu::TellError(const std::string& text) {
    errorPopup->Tell(text);
}

void mainMenu::ShowNotice(const std::string& title, const std::string& text) {
    popupInfo->ShowNotice(title, text, quillfortPlusSystem::GetTranslation("Account/OK"));
}

}  // namespace vmag
