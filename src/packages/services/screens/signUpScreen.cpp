/*
 * Judges two entries of an address, asks for the sign-up link and reports each attempt. Every edit
 * ends in RefreshSignUpButtonAppearance, which opens the sign-up button once both entries are
 * valid. A press runs signup, which prechecks both fields and then starts DoSignUp to request the
 * link, show and report the result and, on success, open verification. SendSignUpAnalytic combines
 * the hub's last error with the password verdict left by checkPassword, so it has to run while the
 * hub's error still belongs to this attempt.
 */
#include "packages/services/screens/signUpScreen.h"

#include "engine/platform/Application.h"
#include "engine/text/Markup.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "packages/services/screens/AccountWidgets.h"
#include "packages/services/screens/Popups.h"

namespace vmag {
namespace {

constexpr size_t kShortestPassword = 8;
constexpr std::string_view kSpecialCharacters = "!@#$%^&*()_+=[{]};:<>|./?,-";
// What analytics gets in place of an authentication error.
constexpr int kTooShortCode = -2;
constexpr int kLacksLettersOrDigitsCode = -3;

// Both ends are included, and an empty text gives false. The test goes byte by byte, so accented
// letters, whose UTF-8 bytes all lie above the ASCII range, count neither as upper nor as lower
// case.
bool HasAnyBetween(std::string_view text, char first, char last) {
    return std::ranges::any_of(text, [=](char character) { return character >= first && character <= last; });
}

}  // namespace

REGISTER_TYPE(signUpScreen);

void signUpScreen::Describe(Type<signUpScreen>& type) {
    type.Base<EmailForm>();
    type.Field("loginTextConfirm", &signUpScreen::loginTextConfirm).Required();
    type.Field("loginTextConfirmTick", &signUpScreen::loginTextConfirmTick).Required();
    type.Field("loginTextConfirmCross", &signUpScreen::loginTextConfirmCross).Required();
    type.Field("loginButton", &signUpScreen::loginButton).Required();
    type.Field("signupButton", &signUpScreen::signupButton).Required();
    type.Field("errorText", &signUpScreen::errorText);
    type.Field("loginPanel", &signUpScreen::loginPanel).Required();
    type.Field("popupInfo", &signUpScreen::popupInfo).Required();
    type.Field("EMAIL_ALREADY_USED_TITLE", &signUpScreen::EMAIL_ALREADY_USED_TITLE).Required();
    type.Field("EMAIL_ALREADY_USED_PROMPT", &signUpScreen::EMAIL_ALREADY_USED_PROMPT).Required();
    type.Field("EMAIL_ALREADY_USED_OK", &signUpScreen::EMAIL_ALREADY_USED_OK).Required();
    // The four marks are not required, since a scene without the password field has none.
    // checkPassword uses them without asking, so a scene that calls it must supply all four.
    type.Field("minimumLength", &signUpScreen::minimumLength);
    type.Field("alphanumeric", &signUpScreen::alphanumeric);
    type.Field("caseSensitive", &signUpScreen::caseSensitive);
    type.Field("specialCharacters", &signUpScreen::specialCharacters);
    type.Operation("clickPrivacy", &signUpScreen::clickPrivacy);
    type.Operation("clickTerms", &signUpScreen::clickTerms);
    type.Operation("checkPassword", &signUpScreen::checkPassword);
}

void signUpScreen::OnStart() {
    loginText->onChanged.Subscribe(this, &signUpScreen::ValueChangedLoginText);
    loginTextConfirm->onChanged.Subscribe(this, &signUpScreen::ValueChangedLoginTextConfirm);
    signupButton->onClick.Subscribe(this, &signUpScreen::signup);
    loginButton->onClick.Subscribe(this, &signUpScreen::loginPanelAction);
}

void signUpScreen::OnEnable() {
    LogScreenView("SignUp");
    ClearForm();
    loginText->Focus();
}

void signUpScreen::ClearForm() {
    ClearAddress();
    loginTextConfirm->SetText("");
    // An empty value means not judged yet. It is reset after the text is emptied, so a verdict set
    // by a change event along the way would not survive.
    loginTextConfirmValid.reset();
    ShowVerdict(loginTextConfirmValid, *loginTextConfirmTick, *loginTextConfirmCross);
    RefreshSignUpButtonAppearance();
}

void signUpScreen::ValueChangedLoginText(const std::string& value) {
    JudgeAddress(value);
    // The second entry is judged again only if it already has a verdict, so typing the first
    // address does not mark an untouched field as wrong. If both read "abc" and the first becomes
    // "abcd", the second turns invalid without being edited.
    if (loginTextConfirmValid.has_value()) ValueChangedLoginTextConfirm(loginTextConfirm->Text());
    RefreshSignUpButtonAppearance();
}

void signUpScreen::ValueChangedLoginTextConfirm(const std::string& value) {
    // The match is exact, so a difference in case or a trailing space fails. Two empty fields do
    // match, which is why the button also depends on loginTextValid.
    loginTextConfirmValid = value == loginText->Text();
    ShowVerdict(loginTextConfirmValid, *loginTextConfirmTick, *loginTextConfirmCross);
    RefreshSignUpButtonAppearance();
}

void signUpScreen::RefreshSignUpButtonAppearance() {
    // An empty optional compares unequal to true, so the button stays off until both fields have
    // been judged and passed.
    signupButton->interactable = loginTextValid == true && loginTextConfirmValid == true;
}

void signUpScreen::SetButtonsInteractable(bool interactable) {
    signupButton->interactable = loginButton->interactable = interactable;
}

void signUpScreen::signup() {
    if (IsBusy()) return;
    // Both checks run before either result is tested, so two bad fields show their crosses
    // together. Each failure sends its own report, so such a press counts as two attempts.
    const bool firstPassed = Precheck(*loginText, *loginTextTick, *loginTextCross);
    const bool secondPassed = Precheck(*loginTextConfirm, *loginTextConfirmTick, *loginTextConfirmCross);
    if (firstPassed && secondPassed) Start(DoSignUp());
}

bool signUpScreen::Precheck(const TextInput& field, Object& tick, Object& cross) {
    // A true result from the hub means that the text was turned down.
    if (!Hub().PrecheckLogin(field.Text(), errorEmailText)) return true;
    SendSignUpAnalytic();
    ShowVerdict(false, tick, cross);
    return false;
}

// Everything after the wait reads the last error that the request left in the hub, so no other hub
// call that could replace it may come in between. An address already in use does not end the
// routine: the error text and the report still follow the notice.
Routine signUpScreen::DoSignUp() {
    co_await RequestLink(false);
    if (Hub().m_lastErrorCode == AuthError::EmailAlreadyInUse) {
        popupInfo->ShowNotice(EMAIL_ALREADY_USED_TITLE.Text(), EMAIL_ALREADY_USED_PROMPT.Text(),
                              EMAIL_ALREADY_USED_OK.Text());
    }
    // Written on success too, so the message of an earlier attempt is replaced. Escaping keeps
    // characters in the error from being taken for markup.
    if (errorText) errorText->text = EscapeMarkup(Hub().m_lastError);
    SendSignUpAnalytic();
    if (LastCallSucceeded()) OpenVerification("SignUp");
}

void signUpScreen::SendSignUpAnalytic() {
    // The counter rises before it is copied, so the first attempt is reported as 1. A failed
    // password rule makes the attempt unsuccessful even if the hub's call went through.
    signup_attempt attempt{.is_success = LastCallSucceeded() && m_passwordError == PasswordError::None,
                           .auth_error_code = LastErrorNumber(),
                           .auth_error_message = LastErrorName(),
                           .number_of_signup_attempts = ++m_numberOfSignupAttempts,
                           .number_of_privacy_clicks = Router().m_numberOfPrivacyClicks,
                           .number_of_terms_clicks = Router().m_numberOfTermsClicks,
                           .is_gate_active = Hub().IsForceRegistration(),
                           .has_been_previously_logged = Hub().HasBeenPrevioslyLogged()};
    // A password verdict takes the place of whatever code and message the hub supplied. An empty
    // and a short password share one code, and only the message tells them apart.
    if (m_passwordError == PasswordError::TooShort) {
        attempt.auth_error_code = kTooShortCode;
        attempt.auth_error_message = passwordText->Text().empty() ? "Password is empty" : "Password must be longer";
    } else if (m_passwordError == PasswordError::LacksLettersOrDigits) {
        attempt.auth_error_code = kLacksLettersOrDigitsCode;
        attempt.auth_error_message = "Password must contain letters and numbers";
    }
    Emit(attempt);

    ++Router().m_numberOfSignupAttempts;
    if (!attempt.is_success) return;
    // Cleared only after the report has gone out: a success at the third try is still sent as 3,
    // and the next attempt starts again at 1. The router's totals run on.
    m_numberOfSignupAttempts = 0;
    ++Router().m_numberOfSignUpSuccess;
}

// Mixed case and special characters are only advice.
void signUpScreen::checkPassword() {
    const std::string password = passwordText->Text();
    const bool hasUpper = HasAnyBetween(password, 'A', 'Z');
    const bool hasLower = HasAnyBetween(password, 'a', 'z');
    // Counts decoded characters, not bytes. Seven letters of two bytes each make 14 bytes but are
    // still too short, while eight of them pass.
    const bool isLongEnough = DecodeUtf8(password).size() >= kShortestPassword;
    const bool isAlphanumeric = HasAnyBetween(password, '0', '9') && (hasUpper || hasLower);
    minimumLength->setCondition(isLongEnough);
    alphanumeric->setCondition(isAlphanumeric);
    caseSensitive->setCondition(hasUpper && hasLower);
    specialCharacters->setCondition(password.find_first_of(kSpecialCharacters) != std::string::npos);

    using enum PasswordError;
    // Length is judged first, so a password that breaks both rules counts as too short: "abc"
    // gives TooShort, "abcdefgh" gives LacksLettersOrDigits and "abcdefg1" gives None.
    // SendSignUpAnalytic reads this verdict, which stays None until the first check.
    m_passwordError = !isLongEnough ? TooShort : !isAlphanumeric ? LacksLettersOrDigits : None;
}

void signUpScreen::clickPrivacy() {
    SendPrivacyClickedAnalytic();
    Application::OpenUrl(Hub().privacyLink);
}

void signUpScreen::clickTerms() {
    SendTermsClickedAnalytic();
    Application::OpenUrl(Hub().subAgreement);
}

void signUpScreen::SendPrivacyClickedAnalytic() {
    // The click is counted before it is sent, so the event includes it. The router holds the
    // count, and later sign-up reports carry it as well.
    Emit(privacy_clicked{.number_of_privacy_clicks = ++Router().m_numberOfPrivacyClicks});
}

void signUpScreen::SendTermsClickedAnalytic() {
    Emit(terms_clicked{.number_of_terms_clicks = ++Router().m_numberOfTermsClicks});
}

void signUpScreen::loginPanelAction() {
    Hide();
    loginPanel->SetActive(true);
}

}  // namespace vmag
