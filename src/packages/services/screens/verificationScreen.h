#pragma once

#include "engine/platform/Input.h"
#include "engine/text/Localization.h"
#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class Button;
class Label;
class popupInfoScreen;
class TextInput;

// Completes a sign-in, with the mailed code or with the mailed link.
class verificationScreen : public OverlayScreen {
public:
    // Both of these go back.
    Ref<Button> clickVerify;
    Ref<Button> logOut;
    Ref<Button> codeVerify;
    Ref<Label> emailText;
    Ref<Object> popupEmailSent;
    Ref<Object> emailResendPanel;
    Ref<Object> loginProgressBar;
    Ref<Object> signUpProgressBar;
    Ref<popupInfoScreen> popupInfo;
    // One pop-up serves a wrong code, a used link and too many requests.
    LocalizedText INVALID_CODE_TITLE;
    LocalizedText INVALID_CODE_BODY;
    LocalizedText TRY_LATER_OK;
    std::vector<Ref<TextInput>> passCodeInputFields;

    std::string passCodeText;

    void ResetPassCode();
    void BuildPassCode();
    void SetButtonsInteractable(bool interactable);

    void onCodeVerify();
    void onClicResendEmail() { Start(DoResendEmail()); }
    void onLogOut();
    // Takes no code: asks the back end whether the signed-in user has been verified some other way.
    void PretendToVerify() { Start(DoOnCodeVerifyPretend()); }

    static void Describe(Type<verificationScreen>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Routine DoOnCodeVerify();
    Routine DoOnCodeVerifyPretend();
    Routine DoResendEmail();
    void BeginLink(const std::string& mode);
    void WatchLink();
    void Finish();
    void ShowFailure(bool wasRefused);
    bool IsSignUp() const { return Hub().GetParentVerification() == "SignUp"; }

    void SendVerificationScreenShown();
    void SendVerificationEvent(bool isSuccess, int authErrorCode, const std::string& verificationMode,
                               const std::string& authErrorMessage);
    void SendResendConfirmationAnalytic();

    std::string deep_link_or_codePass;
    bool m_inProgress = false;  // the hub is processing a link
};

// One box of the code: passes the focus on as digits are typed, and back as they are erased.
class JumpToNextInputField : public Component {
public:
    Ref<TextInput> previousInputField;
    Ref<Object> purpleHighlight;

    void OnValueChanged(const std::string& text);
    void OnSpecialKey(EditKey key);
    void OnInputSelected(bool selected) { purpleHighlight->SetActive(selected); }
    void onTextTap();
    void jumpToNext();

    static void Describe(Type<JumpToNextInputField>& type);

private:
    void OnStart() override;
    Routine SelectNextInputField();
};

}  // namespace vmag
