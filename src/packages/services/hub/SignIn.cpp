/*
 * Runs the account operations and records how each one ended. The e-mail, token and reload calls
 * go through WithAuth to the auth client, and their continuations pass the finished task to
 * LogTaskCompletion, which fills in the last error for the screens. Sign-in links and other plugin
 * calls answer through a callback or flag instead, which a routine polls once a frame. CheckSignIn
 * stands apart, as it judges its reload itself and leaves the last error alone.
 */
#include "backend/client/Backend.h"
#include "backend/client/Redact.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "packages/services/AccountScreens.h"
#include "packages/services/AndroidPluginQFIDCallback.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/analytics/HubEvents.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {

Task<> quillfortPlusSystem::SigninWithCustomToken() {
    ResetLastError();
    return WithAuth([this](AuthClient& client) { return client.SignInWithCustomToken(m_customToken); })
        .Then(this, [this](const Task<>& signIn) { HandleSignInWithUser(signIn); });
}

Task<> quillfortPlusSystem::CreateUserWithEmailAsync(const std::string& email, const std::string& password) {
    ResetLastError();
    // The password is hashed together with the address, and the hash is what is sent and what
    // UpdateCredentials is given. The continuation captures it by value because it can run after
    // this method has returned.
    const std::string hashed = hashPassword(email, password);
    return WithAuth([&](AuthClient& client) { return client.CreateUser(email, hashed); })
        .Then(this, [this, hashed](const Task<>& creation) {
            if (LogTaskCompletion(creation, "User Creation")) UpdateCredentials(getUserEmail(), hashed);
        });
}

Task<> quillfortPlusSystem::SigninWithEmailCredentialAsync(const std::string& email, const std::string& password,
                                                           bool saltPassword) {
    ResetLastError();
    // Pass false for a password that is hashed already, such as one handed to UpdateCredentials;
    // hashing it again would give a text that does not match the account.
    const std::string sent = saltPassword ? hashPassword(email, password) : password;
    return WithAuth([&](AuthClient& client) { return client.SignInWithPassword(email, sent); })
        .Then(this, [this, sent](const Task<>& signIn) {
            if (!HandleSignInWithUser(signIn)) return;
            UpdateCredentials(getUserEmail(), sent);
            // GetPendingEmailLink reads this address back when a sign-in link has to be matched
            // with an e-mail.
            Preferences::SetString(k_email_link_key, getUserEmail());
        });
}

// The event goes out first, while the user is still signed in. The user is also cleared by hand,
// so it is empty afterwards even when there is no auth client to signal the change.
void quillfortPlusSystem::SignOut(bool isAutomatic, bool insideGame, const std::string& logoutCause) {
    FirebaseAnalyticsManager::Instance()->EmitEvent(
        user_logout{.is_automatic = isAutomatic, .inside_game = insideGame, .logout_cause = logoutCause});
    Log::Info("Signing out.");
    if (auth) auth->SignOut();
    user.reset();
}

Task<> quillfortPlusSystem::Reload() {
    ResetLastError();
    return WithAuth(&AuthClient::Reload).Then(this, [this](const Task<>& reload) {
        LogTaskCompletion(reload, "Reload");
    });
}

Task<> quillfortPlusSystem::CheckSignIn() {
    // A server that keeps its accounts for this run only knows none from before; the sign-in is kept for a run that
    // can keep them again.
    if (!Backend::Current().settings.accountsNotKept.empty()) return FinishedTask();
    return WithAuth(&AuthClient::Reload).Then(this, [this](const Task<>& reload) {
        // Only a token the server rejects ends the sign-in; any other failure, such as a lost
        // connection, leaves the player signed in. The error is read only once the task is known
        // to have failed.
        if (!reload.Failed() || ParseAuthError(BackendError::NameOf(reload.Error())) != AuthError::InvalidUserToken) {
            return;
        }
        // The client has let the sign-in go already; the rest of a sign-out follows.
        Log::Warning("The server no longer knows the sign-in.");
        SignOut(true, Scenes::CurrentPosition() > 0, "Unknown to the server");
        const Ref<AccountScreens> screens = Screens();
        // Accounts that were set aside have been told of, and that tells what to do.
        if (screens && !Backend::Current().settings.accountsSetAside) {
            screens->ShowNotice(GetTranslation("Account/SignedOut/Title"), GetTranslation("Account/SignedOut/Text"));
        }
    });
}

std::string quillfortPlusSystem::GetCurrentUserId() const {
    return auth && auth->CurrentUser() ? auth->CurrentUser()->id : "";
}

bool quillfortPlusSystem::ProcessEmailLinkFromDeepLink() {
    return ProcessEmailLink(m_lastEmailLink);
}

// Despite its name, GetPendingEmailLink gives the stored e-mail address, not a link.
bool quillfortPlusSystem::ProcessEmailLink(const std::string& url) {
    return ProcessEmailLink(GetPendingEmailLink(), url);
}

// Returns whether the work has begun, not whether it succeeded. The plugin call stands last in the
// test, so it is made only with an auth client and a link that is recognized.
bool quillfortPlusSystem::ProcessEmailLink(const std::string& email, const std::string& url) {
    const auto callback = std::make_shared<AndroidPluginQFIDCallback>();
    if (!auth || !DevicePlugin::IsEmailLink(url, actionLink) ||
        !Backend::Current().plugin.processEmailLink(email, url, callback)) {
        return false;
    }
    // 0 means under way; WaitForEmailLink changes it to 1 on success or -1 on failure. A call that
    // returned false leaves the value of the attempt before it.
    m_codeProcessEmailLink = 0;
    Start(WaitForEmailLink(callback));
    return true;
}

// The request's time-out ends this wait at the latest.
Routine quillfortPlusSystem::WaitForEmailLink(std::shared_ptr<AndroidPluginQFIDCallback> callback) {
    while (!callback->IsConditionMet()) co_await NextFrame();
    const std::string& error = callback->GetLastError();
    // The error is recorded before the code turns to -1, so whoever sees the code can read the
    // reason.
    if (!error.empty()) SetLastError(IntenalFirebaseStringToAuthError(error), "encountered an error");
    m_codeProcessEmailLink = error.empty() ? 1 : -1;
    Log::Info("The sign-in link has been processed.");
}

std::string quillfortPlusSystem::GetPendingEmailLink() const {
    return Preferences::GetString(k_email_link_key);
}

void quillfortPlusSystem::ResetEmailLinkKey() {
    Preferences::SetString(k_email_link_key, "");
}

std::string quillfortPlusSystem::GetParentVerification() const {
    // With nothing stored, the source counts as "SignUp".
    return Preferences::GetString(k_verification_source, "SignUp");
}

void quillfortPlusSystem::SetParentVerification(const std::string& name) {
    Preferences::SetString(k_verification_source, name);
}

// The promise is resolved with true even after an error, so it only says that the wait is over.
// The outcome is in the last error, which is None on success.
Routine quillfortPlusSystem::WaitForConditionRoutine(Promise<bool> done,
                                                     std::shared_ptr<AndroidPluginQFIDCallback> callback) {
    while (!callback->IsConditionMet()) co_await NextFrame();
    const std::string& error = callback->GetLastError();
    SetLastError(error.empty() ? AuthError::None : IntenalFirebaseStringToAuthError(error), error);
    done.Resolve(true);
}

// Waits on a shared flag that is not cleared here, so it must be false before the next call begins
// or that wait would end at once. The old error is reset first, since a code of 0 records nothing.
Routine quillfortPlusSystem::WaitForConditionRoutineIOS(Promise<bool> done) {
    while (!m_callbackConditionMet) co_await NextFrame();
    ResetLastError();
    if (m_callbackIosError != 0) ForceLastError(convertIosErrorToAuthError(m_callbackIosError));
    done.Resolve(true);
}

// Until InitializeFirebase has set auth, the operation is not run and a NotUp task is returned in
// its place, which spares callers a null test.
Task<> quillfortPlusSystem::WithAuth(const std::function<Task<>(AuthClient&)>& operation) const {
    return auth ? operation(*auth) : NotUp<Nothing>();
}

// Returns true only on success, which callers take as leave to store credentials. Success sets
// just the code, so callers run ResetLastError before they begin.
bool quillfortPlusSystem::LogTaskCompletion(const Task<>& task, const std::string& operation) {
    if (task.Succeeded()) {
        m_lastErrorCode = AuthError::None;
        Log::Info("{} completed", operation);
        return true;
    }
    if (task.Cancelled()) {
        SetLastError(AuthError::Cancelled, operation + " canceled.");
        Log::Info("{}", m_lastError);
        return false;
    }
    SetLastError(ParseAuthError(BackendError::NameOf(task.Error())), operation + " encounted an error.",
                 BackendError::RetryAfterOf(task.Error()));
    // Has to follow SetLastError, which clears this flag.
    m_lastErrorIsStorageFull = BackendError::NameOf(task.Error()) == BackendError::kStorageFull;
    Log::Info("{}", m_lastError);
    const bool hasKind = m_lastErrorCode != AuthError::Failure;
    // The kind is named only if it was recognized: a wrong password gives
    // "AuthError.WrongPassword: " and then the redacted text, while Failure gives the redacted
    // text alone. This cause is added to m_lastError after the shorter text has been logged.
    const std::string cause =
        (hasKind ? fmt::format("AuthError.{0}: ", AuthErrorName(m_lastErrorCode)) : "") + Redact(task.ErrorText());
    Log::Error("{}", cause);
    m_lastError += cause;
    return false;
}

bool quillfortPlusSystem::HandleSignInWithUser(const Task<>& task) {
    if (!LogTaskCompletion(task, "Sign-in")) return false;
    Log::Info("The user has signed in.");
    return true;
}

}  // namespace vmag
