/*
 * Judges an address, drives the marks beside it, and requests the mail on behalf of the forms
 * built on this class. The verdict has three states, unset, valid and invalid, and JudgeAddress
 * and ClearAddress keep the marks in step with it. The request runs as a routine through the hub,
 * with the router's busy indicator shown until it is answered.
 */
#include "packages/services/screens/EmailForm.h"

#include "engine/core/Strings.h"
#include "engine/ui/TextInput.h"

namespace vmag {

void EmailForm::Describe(Type<EmailForm>& type) {
    type.Field("loginText", &EmailForm::loginText).Required();
    type.Field("loginTextTick", &EmailForm::loginTextTick).Required();
    type.Field("loginTextCross", &EmailForm::loginTextCross).Required();
    type.Field("errorEmailText", &EmailForm::errorEmailText).Required();
    type.Field("passwordText", &EmailForm::passwordText);
    type.Field("btnEyeClose", &EmailForm::btnEyeClose);
    type.Field("btnEyeOpen", &EmailForm::btnEyeOpen);
    type.Operation("eyeAction", &EmailForm::eyeAction);
}

// The hub's check runs first, and the domain is then split at its dots: "mail" gives one label and
// fails, "mail.com" gives two and passes, "-mail.com" fails for its hyphen.
bool EmailForm::IsValidEmail(const std::string& text) {
    if (!quillfortPlusSystem::IsValidEmail(text) || text != ToLower(text)) return false;
    const std::vector<std::string> labels = Split(text.substr(text.find('@') + 1), '.');
    return labels.size() >= 2 && std::ranges::none_of(labels, [](const std::string& label) {
               return label.starts_with('-') || label.ends_with('-');
           });
}

// Needs the password input and both eye objects, which Describe does not require.
void EmailForm::eyeAction() {
    passwordText->masked = !passwordText->masked;
    btnEyeClose->SetActive(passwordText->masked);
    btnEyeOpen->SetActive(!passwordText->masked);
}

// An unset verdict equals neither true nor false, so both marks are hidden.
void EmailForm::ShowVerdict(std::optional<bool> valid, Object& tick, Object& cross) {
    tick.SetActive(valid == true);
    cross.SetActive(valid == false);
}

void EmailForm::JudgeAddress(const std::string& text) {
    loginTextValid = IsValidEmail(text);
    ShowVerdict(loginTextValid, *loginTextTick, *loginTextCross);
}

void EmailForm::ClearAddress() {
    loginText->SetText("");
    // Reset after the text is emptied, so that a verdict given while the text changes does not
    // remain.
    loginTextValid.reset();
    ShowVerdict(loginTextValid, *loginTextTick, *loginTextCross);
    errorEmailText->text.clear();
}

Routine EmailForm::RequestLink(bool mustHaveAccount) {
    Router().ShowSpinningWheel(true);
    // A link that came before this request is not its answer, and would only bring up an error.
    Hub().ResetEmailLink();
    const Task<> request = Hub().SendEmailLinkClient(loginText->Text(), mustHaveAccount);
    co_await request;
    Router().ShowSpinningWheel(false);
    Hub().SetupLastAuthError(errorEmailText);
}

// The hub is filled in before the router changes screens, so that the new screen finds these
// values in place.
void EmailForm::OpenVerification(const std::string& source) {
    Hub().SetParentVerification(source);
    Hub().m_fromLoading = 0;
    Router().ToVerificationScreen();
}

}  // namespace vmag
