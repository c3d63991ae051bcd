#pragma once

#include "engine/text/Localization.h"
#include "packages/services/screens/EmailForm.h"

namespace vmag {

class Button;
class conditionCheck;
class popupInfoScreen;

// Takes an address twice, and has the link and code mailed that create its account.
class signUpScreen : public EmailForm {
public:
    enum class PasswordError { None, TooShort, LacksLettersOrDigits };

    Ref<TextInput> loginTextConfirm;
    Ref<Object> loginTextConfirmTick;
    Ref<Object> loginTextConfirmCross;
    Ref<Button> loginButton;
    Ref<Button> signupButton;
    Ref<Label> errorText;  // optional: gets the hub's own wording of an error
    Ref<Object> loginPanel;
    Ref<popupInfoScreen> popupInfo;
    LocalizedText EMAIL_ALREADY_USED_TITLE;
    LocalizedText EMAIL_ALREADY_USED_PROMPT;
    LocalizedText EMAIL_ALREADY_USED_OK;
    // The password's rule marks, for a scene that shows the password field.
    Ref<conditionCheck> minimumLength;
    Ref<conditionCheck> alphanumeric;
    Ref<conditionCheck> caseSensitive;
    Ref<conditionCheck> specialCharacters;

    std::optional<bool> loginTextConfirmValid;
    PasswordError m_passwordError = PasswordError::None;

    void ValueChangedLoginText(const std::string& value);
    void ValueChangedLoginTextConfirm(const std::string& value);
    void RefreshSignUpButtonAppearance();
    void SetButtonsInteractable(bool interactable);

    void signup();
    void loginPanelAction();
    void clickPrivacy();
    void clickTerms();
    void checkPassword();

    static void Describe(Type<signUpScreen>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { ClearForm(); }

    void ClearForm();
    bool Precheck(const TextInput& field, Object& tick, Object& cross);
    Routine DoSignUp();
    void SendSignUpAnalytic();
    static void SendPrivacyClickedAnalytic();
    static void SendTermsClickedAnalytic();

    int m_numberOfSignupAttempts = 0;  // since the last success
};

}  // namespace vmag
