#pragma once

#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class Label;
class TextInput;

// What the login and sign-up forms share: an address that is judged as it is typed, and the request for its mail.
class EmailForm : public OverlayScreen {
public:
    Ref<TextInput> loginText;
    Ref<Object> loginTextTick;
    Ref<Object> loginTextCross;
    Ref<Label> errorEmailText;
    // No request uses a password, so a scene may leave these three out.
    Ref<TextInput> passwordText;
    Ref<Object> btnEyeClose;
    Ref<Object> btnEyeOpen;

    std::optional<bool> loginTextValid;  // unset until something is typed

    // Stricter than the hub's check: no capitals, and a domain of two labels at least.
    static bool IsValidEmail(const std::string& text);
    // Shows or masks the password.
    void eyeAction();

    static void Describe(Type<EmailForm>& type);

protected:
    static void ShowVerdict(std::optional<bool> valid, Object& tick, Object& cross);
    void JudgeAddress(const std::string& text);
    void ClearAddress();
    // Asks for the mail behind the busy indicator, and shows what went wrong.
    Routine RequestLink(bool mustHaveAccount);
    // `source` is "Login" or "SignUp".
    static void OpenVerification(const std::string& source);
};

}  // namespace vmag
