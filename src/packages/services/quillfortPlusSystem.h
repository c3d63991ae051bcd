#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "backend/client/AuthError.h"
#include "backend/client/DependencyStatus.h"
#include "backend/client/FunctionsClient.h"
#include "backend/client/User.h"
#include "engine/core/Task.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

namespace vmag {

class AccountScreens;
class AndroidPluginQFIDCallback;
class AuthClient;
class Label;

// Reported to crash reporting when a player's feedback could not be sent.
class FeedbackVXSentFailure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The services hub: starts the back end, follows the signed-in user, and is the game's one way into the account
// screens. An operation that returns a task resets the last error; co_await the task, then read m_lastErrorCode. Each
// section below names the file in hub/ that holds it.
class quillfortPlusSystem : public Component {
public:
    // ---- Lifecycle.cpp: start-up, the user, and the front end's entry points ----

    // In the three page addresses, "${BASE}" becomes the back end's address.
    std::string subAgreement = "${BASE}/subscription-agreement";
    std::string privacyLink = "${BASE}/privacy-policy";
    std::string supportLink = "${BASE}/support";
    std::string gameName;
    std::string actionLink;
    std::string androidPackageName;
    std::string iosPackageName;

    std::optional<User> user;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool m_isInit = false;  // the dependency check has answered, whatever the answer
    bool m_firebaseInitialized = false;
    int m_fromLoading = 0;  // 1 when the loading screen opened the verification screen

    static inline Event<> OnFirebaseInitialize;
    // Raised by the account screens as they open over the game and close again.
    Event<> pauseGameInteraction;
    Event<> unpauseGameInteraction;

    // None when no scene has a hub.
    static Ref<quillfortPlusSystem> Instance();
    static std::string GetVersionNumber() { return "1.0.167"; }
    // This game sorts its users into no groups.
    static void FirebaseAuthSetupUserGroup() {}
    static void Describe(Type<quillfortPlusSystem>& type);

    bool IsInit() const { return m_isInit; }
    int GetFromLoading() const { return m_fromLoading; }
    ScreenOrientation GetSavedOrientation() const { return m_savedOrientation; }
    bool isSignedIn() const { return user.has_value(); }
    bool isUserValidated() const { return user && user->isEmailVerified; }
    std::string getUserEmail() const { return user ? user->email : ""; }
    bool HasBeenPrevioslyLogged() const;

    bool IsForceRegistration() const;
    void ForceRegistration();
    void CustomProfileButtonPressed();
    void SendGateShownAnalytic(int isForced, int totalGates, int isInsideGame, int is_user_logged, int isGateLanding);
    void ShowLogin();
    void ShowSignUp();
    void SetSkipLogin(bool set);
    bool GetSkipLogin() const;
    void SetProfileButtonActive(bool active, bool saveProfileState = true);

    void ShowFeedbackVX();
    void ShowFeedbackVXIfNotSent();
    bool IsFeedbackSent() const;
    void SetFeedbackSent();

    // ---- PlayerSetting.cpp: remote configuration, country, played days and language ----

    bool m_remoteConfigInit = false;       // fetched values were activated
    bool m_remoteConfigCompleted = false;  // the fetch has ended, well or not
    std::string m_countryCode;             // empty until known

    // Raised once a start, after a good fetch.
    static inline Event<> OnRemoteConfigFetch;

    static std::string GetRemoteConfigString(const std::string& key);
    const std::string& GetCountryCode() const { return m_countryCode; }
    // Asks the back end in which country the player is, and keeps the answer. The hub does so as it starts, unless
    // it knows already.
    Routine GetCountryCodeCloud();
    void CheckForNewDay();
    int GetRollingPlayedDay() const;
    // Such as "en" or "zh_tw".
    static std::string GetSystemLanguage();

    // ---- Translations.cpp ----

    // The term of the language's name; empty for an unknown code.
    static std::string getLanguageNameFromCode(const std::string& lang_code);
    static std::string GetTranslation(const std::string& term);
    static std::string GetTranslationIfAvailable(const std::string& term);
    static std::string GetFormattedTranslation(const std::string& term, const std::vector<Value>& parameters);
    static std::string OnStringNotFound(const std::string& term);

    // ---- CloudCalls.cpp ----

    // Mails a sign-in link and code. With `checkEmail` the address must have an account.
    Task<> SendEmailLinkClient(const std::string& email, bool checkEmail);
    Task<> SendEmailLink(const std::string& email, bool checkEmail);
    Task<> SendEmailVerificationClient();
    Task<> SendEmailVerification();
    Task<> ResetEmailPasswordClient(const std::string& email);
    Task<> ResetEmailPassword(const std::string& emailAddress);
    Task<> GetCustomToken(const std::string& email, const std::string& password);
    // The sign-in link for a code; "error", with WrongPassword, for a refused code; empty when the call failed.
    Task<std::string> GetLinkCode(const std::string& email, const std::string& code);
    Task<> SendFeedback(const std::string& feedback, int sentiment);
    // Leaves the last error alone.
    Task<bool> DeleteCurrentUser();

    // ---- SignIn.cpp ----

    // 0 while a link is being processed, then 1 for success or -1 for failure.
    int m_codeProcessEmailLink = 0;

    Task<> SigninWithCustomToken();
    Task<> CreateUserWithEmailAsync(const std::string& email, const std::string& password);
    Task<> SigninWithEmailCredentialAsync(const std::string& email, const std::string& password, bool saltPassword);
    void SignOut(bool isAutomatic, bool insideGame, const std::string& logoutCause);
    Task<> Reload();
    // Asks the server whether it still knows the sign-in, which may be kept from an earlier run; when it does not, as
    // after its accounts were set aside, signs out and tells the player. No answer leaves the sign-in as it is, so
    // that a signed-in player can play offline, and so does a server that keeps its accounts for this run only. Leaves
    // the last error alone.
    Task<> CheckSignIn();
    std::string GetCurrentUserId() const;

    // Whether a sign-in link has arrived as a deep link.
    bool IsEmailLink() const { return !m_lastEmailLink.empty(); }
    void ResetEmailLink() { m_lastEmailLink.clear(); }
    // These three say whether processing started; the first two use the pending address.
    bool ProcessEmailLinkFromDeepLink();
    bool ProcessEmailLink(const std::string& url);
    bool ProcessEmailLink(const std::string& email, const std::string& url);
    int GetCodeProcessEmailLink() const { return m_codeProcessEmailLink; }

    // The address that the last sign-in link went to; empty when none is pending.
    std::string GetPendingEmailLink() const;
    void ResetEmailLinkKey();
    // "Login" or "SignUp": the screen that opened the verification screen.
    std::string GetParentVerification() const;
    void SetParentVerification(const std::string& name);

    // Each waits for a plug-in's answer, makes it the last error, and then resolves `done` with true.
    Routine WaitForConditionRoutine(Promise<bool> done, std::shared_ptr<AndroidPluginQFIDCallback> callback);
    Routine WaitForConditionRoutineIOS(Promise<bool> done);
    static inline std::atomic<bool> m_callbackConditionMet = false;
    static inline std::atomic<int> m_callbackIosError = 0;

    // ---- Errors.cpp ----

    // The input that an error belongs to.
    enum class ErrorType { email, password, none };

    AuthError m_lastErrorCode = AuthError::None;
    std::string m_lastError;
    int m_lastRetryAfter = 0;  // the seconds that the server asked to wait with the last error, 0 for none
    // Whether the last error was that the server's disk is full, which the banner tells as such.
    bool m_lastErrorIsStorageFull = false;

    AuthError GetLastErrorCode() const { return m_lastErrorCode; }
    void DebugSetLastErrorCode(AuthError kind) { m_lastErrorCode = kind; }
    void ForceLastError(AuthError kind);

    // These two are true when the input is refused; the error is then shown.
    bool PrecheckLogin(const std::string& loginText, Ref<Label> errorEmailText);
    bool PrecheckPassword(const std::string& passwordText, Ref<Label> errorEmailText);
    // Shows the last error on the label under the e-mail field or as the error banner, and otherwise hides the label.
    void SetupLastAuthError(Ref<Label> errorEmailText);
    // The error banner for a failed operation: in the last error's words where it has words of its own, as a busy
    // server does, else in the banner's own.
    void PlayErrorPopup();

    static bool IsValidEmail(const std::string& email);
    static std::string GetHumanErrorMessage(AuthError kind);
    static ErrorType GetErrorType(AuthError kind);
    static AuthError IntenalFirebaseStringToAuthError(const std::string& value);
    static AuthError convertIosErrorToAuthError(int errorCode);

    // ---- StoredAccount.cpp ----

    // JSON for Credentials::FromJson; empty when nothing is stored.
    std::string GetCredentials() const;
    void UpdateCredentials(const std::string& email, const std::string& password);
    // Logs out every game that shares the store.
    void LogoutMaster();
    std::string GetValueContainer(const std::string& key) const;
    std::string GetLogoutTimeStamp() const;
    void WriteInstalled(const std::string& packageName);
    bool IsAppInstalled(const std::string& packageName) const;

    static std::string encryptPassword(const std::string& password);
    // What cannot be deciphered comes back as it is.
    static std::string decryptPassword(const std::string& input);
    static std::string hashPassword(const std::string& email, const std::string& password);

    // The maker's native key store, which no platform of this game has.
    static bool TesselSetKeyStoreValue(const std::string& /*key*/, const std::string& /*value*/) { return false; }
    static std::string TesselGetKeyStoreValue(const std::string& /*key*/) { return {}; }
    static bool TesselIsAppInstalled(const std::string& /*key*/) { return false; }

    // ---- DeepLinks.cpp: deep links, the vendor id and addresses ----

    // Whether it was a campaign link that was reported, and the link.
    static inline Event<bool, std::string> DeepLinkActivated;

    void OnDeepLinkActivated(const std::string& url);
    const std::string& GetDeepLinkUrl() const { return m_deepLinkUrl; }
    void ResetDeepLinkUrl() { m_deepLinkUrl.clear(); }

    // Empty until the plug-in has answered.
    const std::string& GetVendorId() const { return m_vendorId; }
    int GetVendorIdScope() const { return m_vendorIdScope; }

    // Empty when the parameter is absent or the address malformed.
    static std::string GetURLParam(const std::string& url, const std::string& paramKey);
    static void SetURLParam(std::string& url, const std::string& key, const std::string& value);
    static bool IsQFDynamicLink(const std::string& url);
    // Tags a link to another of the maker's games; any other, or any before the vendor id is known, is left alone.
    std::string AddVendorIDToURL(std::string url) const;

private:
    enum class LinkOutcome { NotACampaign, Reported, NotYet };
    struct MailOperation;

    static constexpr const char* k_email_link_key = "email_link";
    static constexpr const char* k_verification_source = "verification_source";
    static constexpr const char* COUNTRYKEY = "country";
    static constexpr const char* INSTALLVERSIONKEY = "install_version";
    static constexpr const char* LASTPLAYEDDAYSTRING = "lastPlayedDay";
    static constexpr const char* ROLLINGPLAYEDDAYSTRING = "rollingPlayedDay";

    void OnWake() override;
    void OnStart() override;
    // Tells of accounts that the server inside the game found damaged as it ran, and set aside.
    void OnFrame() override;
    void OnDependenciesChecked(DependencyStatus status);
    // Of accounts that were set aside as the server started, or that it cannot keep beyond this run.
    void TellOfAccountStorage();
    void RecordInstallVersion();
    void InitializeFirebase();
    void AuthStateChanged();
    void ShowRegisterScreen(bool signUp);
    // None in a scene that was opened without the account overlay.
    Ref<AccountScreens> Screens();

    Routine StartFetch();
    void FetchComplete();

    // What any call gives before the back end is up.
    template <class T>
    static Task<T> NotUp() {
        Promise<T> promise;
        promise.Fail("The back end is not up");
        return promise.GetTask();
    }
    Task<std::string> CallFunction(const std::string& name, const FunctionRequest& request) const;
    FunctionRequest Addressed(const std::string& email, const FunctionRequest& more) const;
    Task<> SendMail(const MailOperation& operation, const std::string& email, const FunctionRequest& more);
    // Makes a failed or cancelled call the last error and gives the line it logged; empty for one that completed.
    std::string NoteBrokenCall(const Task<std::string>& call, const std::string& operation);
    std::string NoteRefusal(const std::string& failureLine, const std::string& response);

    Task<> WithAuth(const std::function<Task<>(AuthClient&)>& operation) const;
    bool LogTaskCompletion(const Task<>& task, const std::string& operation);
    bool HandleSignInWithUser(const Task<>& task);
    Routine WaitForEmailLink(std::shared_ptr<AndroidPluginQFIDCallback> callback);

    void SetLastError(AuthError kind, std::string text, int retryAfter = 0);
    void ResetLastError() { SetLastError(AuthError::None, ""); }
    static void SetTypeError(ErrorType errorType, const std::string& value, Ref<Label> errorEmailText);

    void SetDeepLinkHandlers();
    void ProcessQueuedDeepLinks();
    LinkOutcome ProcessDeepLink(const std::string& url);
    void qfid();
    Routine WaitForConditionQFID(std::shared_ptr<AndroidPluginQFIDCallback> callback);
    void SetVendorId(const std::string& id);

    static inline Ref<quillfortPlusSystem> s_instance;
    // Both none until the back end is up.
    Ref<AuthClient> auth;
    Ref<FunctionsClient> functions;
    Ref<AccountScreens> m_screens;
    ScreenOrientation m_savedOrientation = ScreenOrientation::Portrait;
    std::string m_customToken;
    std::string m_lastEmailLink;
    std::string m_deepLinkUrl;
    std::vector<std::string> m_queuedDeepLink;
    std::string m_vendorId;
    int m_vendorIdScope = 0;
};

}  // namespace vmag
