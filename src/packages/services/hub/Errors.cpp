/*
 * Keeps the last account error and turns it into what the player sees: a translated message under
 * the e-mail field or a popup. Sign-in code and the prechecks record an error through
 * SetLastError, then SetupLastAuthError reads it back and chooses the place and the words from one
 * table. The error therefore has to be recorded before it is shown.
 */
#include <regex>

#include "backend/client/Backend.h"
#include "engine/ui/Label.h"
#include "packages/services/AccountScreens.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

using ErrorType = quillfortPlusSystem::ErrorType;

// The term that words an error, and the input it belongs to.
struct AuthErrorMessageWrapper {
    const char* locString;
    ErrorType errorType;
};

// A kind without an entry, such as Failure or Cancelled, is worded as a bare number by
// GetHumanErrorMessage and counted as a password error by GetErrorType.
const std::map<AuthError, AuthErrorMessageWrapper> errorCodesDict = {
    {AuthError::None, {"", ErrorType::none}},
    {AuthError::EmailAlreadyInUse, {"SDKLocalization/Error_EmailAlreadyInUse", ErrorType::email}},
    {AuthError::WrongPassword, {"SDKLocalization/Error_WrongPassword", ErrorType::password}},
    {AuthError::InvalidEmail, {"SDKLocalization/Error_InvalidEmail", ErrorType::email}},
    {AuthError::UserNotFound, {"SDKLocalization/Error_UserNotFound", ErrorType::email}},
    {AuthError::MissingPassword, {"SDKLocalization/Error_MissingPassword", ErrorType::password}},
    {AuthError::MissingEmail, {"SDKLocalization/Error_MissingEmail", ErrorType::email}},
    {AuthError::NetworkRequestFailed, {"SDKLocalization/Error_NetworkRequestFailed", ErrorType::password}},
    {AuthError::TooManyRequests, {"SDKLocalization/Error_TooManyRequests", ErrorType::password}},
    {AuthError::UserDisabled, {"SDKLocalization/Error_UserDisabled", ErrorType::email}},
    {AuthError::ServerBusy, {"SDKLocalization/Error_ServerBusy", ErrorType::none}},
};

// Counted in bytes and checked before the pattern, so the regex never runs over a longer text.
constexpr size_t kMaxEmailLength = 254;

}  // namespace

// Replaces the whole record, so nothing of an earlier error lingers. It also clears the full-disk
// flag, so a caller that wants the flag has to set it afterwards.
void quillfortPlusSystem::SetLastError(AuthError kind, std::string text, int retryAfter) {
    m_lastErrorCode = kind;
    m_lastError = std::move(text);
    m_lastRetryAfter = retryAfter;
    m_lastErrorIsStorageFull = false;
}

void quillfortPlusSystem::ForceLastError(AuthError kind) {
    SetLastError(kind, AuthErrorName(kind));
}

// Returns true when the login must not go on, with the error already shown. Empty text gives
// MissingEmail, while "ann@" gives InvalidEmail.
bool quillfortPlusSystem::PrecheckLogin(const std::string& loginText, Ref<Label> errorEmailText) {
    if (IsValidEmail(loginText)) return false;
    ForceLastError(loginText.empty() ? AuthError::MissingEmail : AuthError::InvalidEmail);
    SetupLastAuthError(errorEmailText);
    return true;
}

// Only an empty password is stopped here. MissingPassword belongs to the password input, so the
// e-mail label passed in is hidden, not filled.
bool quillfortPlusSystem::PrecheckPassword(const std::string& passwordText, Ref<Label> errorEmailText) {
    if (!passwordText.empty()) return false;
    ForceLastError(AuthError::MissingPassword);
    SetupLastAuthError(errorEmailText);
    return true;
}

// None of the three popup kinds belongs to the e-mail input, so SetTypeError hides the label for
// them and the popup is what tells the player.
void quillfortPlusSystem::SetupLastAuthError(Ref<Label> errorEmailText) {
    using enum AuthError;
    const AuthError kind = m_lastErrorCode;
    if (kind == NetworkRequestFailed || kind == Failure || kind == ServerBusy) PlayErrorPopup();
    SetTypeError(GetErrorType(kind), GetHumanErrorMessage(kind), errorEmailText);
}

void quillfortPlusSystem::PlayErrorPopup() {
    const Ref<AccountScreens> screens = Screens();
    if (!screens) return;
    // A busy server has its own wording and is settled first; the general popup is left for
    // whatever neither this nor the full disk explains.
    if (m_lastErrorCode == AuthError::ServerBusy) return screens->TellError(GetHumanErrorMessage(m_lastErrorCode));
    // A full disk is no matter of the address or the connection; the player can free space on the game's own.
    if (m_lastErrorIsStorageFull) {
        // A readOutbox that is set is taken to mean that the game runs its own server.
        const bool ownServer = Backend::Current().settings.readOutbox != nullptr;
        return screens->TellError(GetTranslation(ownServer ? "Account/DiskFull" : "Account/ServerFull"));
    }
    screens->PlayErrorPopup();
}

// Password errors and errors of no input are treated alike: the label's owner is switched off and
// its old text stays in place.
void quillfortPlusSystem::SetTypeError(ErrorType errorType, const std::string& value, Ref<Label> errorEmailText) {
    errorEmailText->Owner().SetActive(errorType == ErrorType::email);
    if (errorType == ErrorType::email) errorEmailText->text = value;
}

// Accepts dot-separated parts on both sides of one "@". So "a.b@host" passes, with no dot needed
// after the "@", while "a..b@host" and ".a@host" fail. The pattern is built once, and the braces
// inside atom reach it untouched because atom goes in as an argument, not as part of the format
// string.
bool quillfortPlusSystem::IsValidEmail(const std::string& email) {
    static const std::string atom = "[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+";
    static const std::string label = "[A-Za-z0-9-]+";
    static const std::regex address(fmt::format(R"({0}(\.{0})*@{1}(\.{1})*)", atom, label));
    return email.size() <= kMaxEmailLength && std::regex_match(email, address);
}

std::string quillfortPlusSystem::GetHumanErrorMessage(AuthError kind) {
    const auto found = errorCodesDict.find(kind);
    if (found == errorCodesDict.end()) return fmt::format("Error code: {}", static_cast<int>(kind));
    return GetTranslation(found->second.locString);
}

ErrorType quillfortPlusSystem::GetErrorType(AuthError kind) {
    const auto found = errorCodesDict.find(kind);
    return found != errorCodesDict.end() ? found->second.errorType : ErrorType::password;
}

AuthError quillfortPlusSystem::IntenalFirebaseStringToAuthError(const std::string& value) {
    return ParseAuthError(value);
}

// A code without a case becomes Failure, which brings up the popup. Zero has no case either, so a
// caller must rule out "no error" before asking, as WaitForConditionRoutineIOS does.
AuthError quillfortPlusSystem::convertIosErrorToAuthError(int errorCode) {
    using enum AuthError;
    switch (errorCode) {
        case 17000: return InvalidCustomToken;
        case 17002: return CustomTokenMismatch;
        case 17004: return InvalidCredential;
        case 17005: return UserDisabled;
        case 17006: return OperationNotAllowed;
        case 17008: return InvalidEmail;
        case 17009: return WrongPassword;
        case 17010: return TooManyRequests;
        case 17011: return UserNotFound;
        case 17012: return AccountExistsWithDifferentCredentials;
        case 17014: return RequiresRecentLogin;
        case 17015: return ProviderAlreadyLinked;
        case 17016: return NoSuchProvider;
        case 17017: return InvalidUserToken;
        case 17020: return NetworkRequestFailed;
        case 17021: return UserTokenExpired;
        case 17023: return InvalidApiKey;
        case 17024: return UserMismatch;
        case 17025: return CredentialAlreadyInUse;
        case 17026: return WeakPassword;
        case 17028: return AppNotAuthorized;
        case 17030: return InvalidActionCode;
        case 17034: return MissingEmail;
        case 17995: return KeychainError;
        case 17999: return WebInternalError;
        default: return Failure;
    }
}

}  // namespace vmag
