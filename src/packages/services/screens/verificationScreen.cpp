/*
 * Completes a sign-in by code or by link, two paths that meet in BeginLink. DoOnCodeVerify trades
 * the typed code for a link, while OnFrame picks up a link that reached the hub from outside. From
 * then on m_inProgress is set and WatchLink polls the hub each frame until the link succeeds,
 * which leads to Finish, or fails. PretendToVerify skips the link and goes by the user's reloaded
 * state. JumpToNextInputField serves a single code box: it moves the focus and has the screen
 * rebuild the code after each change.
 */
#include "packages/services/screens/verificationScreen.h"

#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "packages/services/screens/Popups.h"

namespace vmag {
namespace {

constexpr size_t kCodeLength = 6;
constexpr const char* kByCode = "CodePass";
constexpr const char* kByLink = "DeepLink";

}  // namespace

REGISTER_TYPE(verificationScreen);
REGISTER_TYPE(JumpToNextInputField);

void verificationScreen::Describe(Type<verificationScreen>& type) {
    type.Field("clickVerify", &verificationScreen::clickVerify).Required();
    type.Field("logOut", &verificationScreen::logOut).Required();
    type.Field("codeVerify", &verificationScreen::codeVerify).Required();
    type.Field("emailText", &verificationScreen::emailText).Required();
    type.Field("popupEmailSent", &verificationScreen::popupEmailSent).Required();
    type.Field("emailResendPanel", &verificationScreen::emailResendPanel).Required();
    type.Field("loginProgressBar", &verificationScreen::loginProgressBar).Required();
    type.Field("signUpProgressBar", &verificationScreen::signUpProgressBar).Required();
    type.Field("popupInfo", &verificationScreen::popupInfo).Required();
    type.Field("INVALID_CODE_TITLE", &verificationScreen::INVALID_CODE_TITLE).Required();
    type.Field("INVALID_CODE_BODY", &verificationScreen::INVALID_CODE_BODY).Required();
    type.Field("TRY_LATER_OK", &verificationScreen::TRY_LATER_OK).Required();
    type.Field("passCodeInputFields", &verificationScreen::passCodeInputFields).Required();
    type.State("passCodeText", &verificationScreen::passCodeText);
    type.Operation("onClicResendEmail", &verificationScreen::onClicResendEmail);
    type.Operation("PretendToVerify", &verificationScreen::PretendToVerify);
}

void verificationScreen::OnWake() {
    clickVerify->onClick.Subscribe(this, &verificationScreen::onLogOut);
    logOut->onClick.Subscribe(this, &verificationScreen::onLogOut);
    codeVerify->onClick.Subscribe(this, &verificationScreen::onCodeVerify);
}

void verificationScreen::OnEnable() {
    // Undoes the swap made by a successful resend, so each showing starts with the resend panel.
    emailResendPanel->SetActive(true);
    popupEmailSent->SetActive(false);
    // DoOnCodeVerify and DoResendEmail read the address back from this label, so it must hold the
    // bare address and no decoration.
    emailText->text = Hub().GetPendingEmailLink();
    ResetPassCode();
    LogScreenView("Verification");
    SendVerificationScreenShown();
    signUpProgressBar->SetActive(IsSignUp());
    loginProgressBar->SetActive(!IsSignUp());
    passCodeInputFields.at(0)->Focus();
}

void verificationScreen::OnDisable() {
    // Finish leaves the buttons disabled, so they are restored here for the next showing.
    // ResetPassCode then switches codeVerify off again until a full code is typed.
    SetButtonsInteractable(true);
    m_inProgress = false;
}

void verificationScreen::OnFrame() {
    // A further link that arrives during processing stays with the hub, because it is not looked
    // at until the watch has ended.
    if (m_inProgress) return WatchLink();
    // While a code is being checked the link waits, so that the two cannot use up each other.
    if (!Hub().IsEmailLink() || IsBusy()) return;
    const bool started = Hub().ProcessEmailLinkFromDeepLink();
    // Cleared whether or not processing started, so a link that was refused is not tried again on
    // every frame.
    Hub().ResetEmailLink();
    if (started) BeginLink(kByLink);
}

void verificationScreen::ResetPassCode() {
    for (const Ref<TextInput>& box : passCodeInputFields) box->SetText("");
    // Called directly, so that the code and the button are right whether or not setting the text
    // raises a change event.
    BuildPassCode();
}

void verificationScreen::BuildPassCode() {
    passCodeText.clear();
    for (const Ref<TextInput>& box : passCodeInputFields) passCodeText += box->Text();
    // The size is in bytes: six boxes with one digit each give 6 and open the button, while one
    // empty box leaves 5 and keeps it off.
    codeVerify->interactable = passCodeText.size() == kCodeLength;
}

void verificationScreen::SetButtonsInteractable(bool interactable) {
    logOut->interactable = codeVerify->interactable = interactable;
}

void verificationScreen::onCodeVerify() {
    // Enter under the pop-up would spend another of the few tries on the same wrong code.
    if (!IsBusy() && !popupInfo->Owner().IsActive()) Start(DoOnCodeVerify());
}

Routine verificationScreen::DoOnCodeVerify() {
    Router().ShowSpinningWheel(true);
    const Task<std::string> link = Hub().GetLinkCode(emailText->text, passCodeText);
    co_await link;
    // Keeps three results apart. A failed call or an empty result is no answer, the text "error"
    // is an answer without a link, and anything else is taken as a link.
    const bool answered = link.Succeeded() && !link.Result().empty();
    const bool gotLink = answered && link.Result() != "error";
    // The spinning wheel stays on along this path, and WatchLink turns it off once the link is
    // settled. If the hub does not accept the link, control falls through to the failure below.
    if (gotLink && Hub().ProcessEmailLink(link.Result())) co_return BeginLink(kByCode);

    const bool isWrongCode = Hub().m_lastErrorCode == AuthError::WrongPassword;
    // The order matters: the hub's error code is consulted for this text only when there was an
    // answer but no link. The report sends 0 as the code in all four cases, so only the text tells
    // them apart.
    const char* failure = !answered     ? "Task Error"
                          : gotLink     ? "Invalid Code"
                          : isWrongCode ? "Wrong Password"
                                        : "Link code error";
    SendVerificationEvent(false, 0, kByCode, failure);
    Router().ShowSpinningWheel(false);
    ShowFailure(isWrongCode);
    // The digits stay, ready to be corrected.
    passCodeInputFields.back()->Focus();
}

// Call this only after the hub has accepted a link, since WatchLink then waits for an outcome. The
// mode is stored because the report goes out in a later frame, when the result is known.
void verificationScreen::BeginLink(const std::string& mode) {
    deep_link_or_codePass = mode;
    m_inProgress = true;
    Router().ShowSpinningWheel(true);
}

void verificationScreen::WatchLink() {
    const int outcome = Hub().GetCodeProcessEmailLink();
    // 0 means still running, 1 means success, and any other value is a failure. Success also waits
    // for the signed-in state: if 1 arrives in frame 10 and the user is signed in by frame 12,
    // Finish runs in frame 12.
    if (outcome == 0 || (outcome == 1 && !Hub().isSignedIn())) return;
    // Cleared before the outcome is handled, so that one link is reported once.
    m_inProgress = false;
    Router().ShowSpinningWheel(false);
    if (outcome == 1) {
        SendVerificationEvent(true, 0, deep_link_or_codePass, "");
        Router().m_is_automatic_login = 0;
        Finish();
    } else {
        SendVerificationEvent(false, LastErrorNumber(), deep_link_or_codePass, LastErrorName());
        ShowFailure(Hub().m_lastErrorCode == AuthError::InvalidActionCode);
    }
}

void verificationScreen::Finish() {
    Hub().ResetEmailLinkKey();
    // Keeps further presses from starting a check or a sign-out while the router leaves for the
    // hub screen.
    SetButtonsInteractable(false);
    // A link can succeed behind the pop-up of an earlier failure, which would then lie over the game.
    popupInfo->Owner().SetActive(false);
    Router().ToHubScreen(true);
}

// A refusal gets this screen's own notice, and any other failure is left to the hub's pop-up. The
// caller decides what counts as refused: a wrong code, an invalid link or too many requests.
void verificationScreen::ShowFailure(bool wasRefused) {
    if (!wasRefused) return Hub().PlayErrorPopup();
    popupInfo->ShowNotice(INVALID_CODE_TITLE.Text(), INVALID_CODE_BODY.Text(), TRY_LATER_OK.Text());
}

Routine verificationScreen::DoResendEmail() {
    Router().ShowSpinningWheel(true);
    const Task<> request = Hub().SendEmailLinkClient(emailText->text, false);
    co_await request;
    Router().ShowSpinningWheel(false);
    // Success is read from the hub's last error, not from the task. The report at the end reads it
    // again, so it must stay unchanged until then.
    if (Hub().m_lastError.empty()) {
        popupEmailSent->SetActive(true);
        emailResendPanel->SetActive(false);
    } else {
        // Searches within the message, so the marker is found even with other text around it.
        ShowFailure(Contains(Hub().m_lastError, "TOO_MANY_ATTEMPTS_TRY_LATER"));
    }
    SendResendConfirmationAnalytic();
}

void verificationScreen::onLogOut() {
    Hub().ResetEmailLinkKey();
    Hub().SignOut(false, false, "SignUp Verification Screen Esc Key");
    Hide();
    // Asked after the sign-out, so the hub must still know by then whether login or sign-up led
    // here.
    if (IsSignUp()) {
        Hub().ShowSignUp();
    } else {
        Hub().ShowLogin();
    }
}

Routine verificationScreen::DoOnCodeVerifyPretend() {
    const Task<> reload = Hub().Reload();
    // The user is asked about only after the reload has ended, so that a verification made
    // elsewhere can show up.
    co_await reload;
    Router().ShowSpinningWheel(false);
    if (Hub().isUserValidated()) co_return Finish();
    popupInfo->ShowNotice("Not verified", "This address has not been verified yet. Open the link in your mail first.",
                          "OK");
}

void verificationScreen::SendVerificationScreenShown() {
    Emit(verification_screen_shown{.verification_login_or_signup = Hub().GetParentVerification(),
                                   .is_from_loading = Hub().GetFromLoading(),
                                   .is_gate_active = Hub().IsForceRegistration(),
                                   .has_been_previously_logged = Hub().HasBeenPrevioslyLogged()});
}

void verificationScreen::SendVerificationEvent(bool isSuccess, int authErrorCode, const std::string& verificationMode,
                                               const std::string& authErrorMessage) {
    Emit(verification_attempt{.is_success = isSuccess,
                              .auth_error_code = authErrorCode,
                              .auth_error_message = authErrorMessage,
                              .verification_mode = verificationMode,
                              .is_login_or_signup = Hub().GetParentVerification(),
                              .is_from_loading = Hub().GetFromLoading(),
                              .is_gate_active = Hub().IsForceRegistration(),
                              .has_been_previously_logged = Hub().HasBeenPrevioslyLogged()});
}

void verificationScreen::SendResendConfirmationAnalytic() {
    // Counts failed requests too, and the router keeps the number, so it runs on when this screen
    // is shown again.
    Emit(resend_email_confirmation{.is_success = Hub().m_lastError.empty(),
                                   .number_of_confirmations_attempts = ++Router().m_numberOfConfirmationsAttempts});
}

void JumpToNextInputField::Describe(Type<JumpToNextInputField>& type) {
    // Not required, because the first box has no predecessor. OnSpecialKey checks for that.
    type.Field("previousInputField", &JumpToNextInputField::previousInputField);
    type.Field("purpleHighlight", &JumpToNextInputField::purpleHighlight).Required();
    type.Operation("OnValueChanged", &JumpToNextInputField::OnValueChanged);
    type.Operation("OnInputSelected", &JumpToNextInputField::OnInputSelected);
    type.Operation("onTextTap", &JumpToNextInputField::onTextTap);
    type.Operation("jumpToNext", &JumpToNextInputField::jumpToNext);
}

void JumpToNextInputField::OnStart() {
    Get<TextInput>()->onSpecialKey.Subscribe(this, &JumpToNextInputField::OnSpecialKey);
}

void JumpToNextInputField::OnValueChanged(const std::string& text) {
    // Moves on only when the box holds exactly one byte: typing "4" passes the focus on, while
    // erasing it leaves the focus here. The last box has no next and keeps it.
    if (const Ref<TextInput> next = Get<TextInput>()->next; next && text.size() == 1) next->Focus();
    // Runs after erasing too, so that the verify button goes off again. The box must sit somewhere
    // below a verificationScreen.
    Owner().GetInParents<verificationScreen>()->BuildPassCode();
}

// The field acts on the key after this and finds nothing left to erase, so one press removes one digit.
void JumpToNextInputField::OnSpecialKey(EditKey key) {
    if (key != EditKey::Backspace && key != EditKey::Delete) return;
    const Ref<TextInput> box = Get<TextInput>();
    // With 4 and 7 in the first two boxes and the focus in the empty third, one press clears the 7
    // and moves to the second box. The next press finds that box empty, clears the 4 and moves to
    // the first.
    if (!box->Text().empty()) {
        box->SetText("");
    } else if (previousInputField) {
        previousInputField->SetText("");
        // At once, or a second press within the frame would be lost.
        previousInputField->Focus();
    }
}

void JumpToNextInputField::onTextTap() {
    Get<TextInput>()->MoveCaretToEnd();
}

void JumpToNextInputField::jumpToNext() {
    // Checked here because SelectNextInputField uses the next box without asking.
    if (Get<TextInput>()->next) Start(SelectNextInputField());
}

Routine JumpToNextInputField::SelectNextInputField() {
    // Waits a frame, so that the input of the current one is finished before the focus moves.
    co_await NextFrame();
    Get<TextInput>()->next->Focus();
}

}  // namespace vmag
