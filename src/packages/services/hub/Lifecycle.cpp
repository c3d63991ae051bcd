/*
 * Brings the account hub up and answers the game's calls to it. Waking settles which instance
 * stays and starts listening for links; starting checks the dependencies, and only if they are
 * available are sign-in, vendor id and remote config begun. Each frame then asks whether the
 * server has begun its accounts anew. The remaining methods open account screens and keep small
 * choices in Preferences, where they outlast a run, and they do without the screens when none are
 * found.
 */
#include "backend/client/Backend.h"
#include "engine/content/Scenes.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/text/Markup.h"
#include "packages/services/AccountScreens.h"
#include "packages/services/analytics/AccountEvents.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

// Players' stored choices hang on these strings, so changing one forgets what was saved under it.
// The skip choice is stored as the text "true" or "false", the other two as the number 1.
constexpr const char* kForceRegistrationKey = "forceRegistration";
constexpr const char* kSkipLoginKey = "skipLogin";
constexpr const char* kFeedbackSentKey = "feedbackSent";

}  // namespace

REGISTER_TYPE(quillfortPlusSystem);

// The quoted names are separate from the C++ ones, so renaming a member does not rename what is
// described here. Of the fields, only actionLink is required; the link handling and the e-mail
// sign-in both test addresses against it.
void quillfortPlusSystem::Describe(Type<quillfortPlusSystem>& type) {
    using Hub = quillfortPlusSystem;
    type.Field("subAgreement", &Hub::subAgreement);
    type.Field("privacyLink", &Hub::privacyLink);
    type.Field("supportLink", &Hub::supportLink);
    type.Field("gameName", &Hub::gameName);
    type.Field("actionLink", &Hub::actionLink).Required();
    type.Field("androidPackageName", &Hub::androidPackageName);
    type.Field("iosPackageName", &Hub::iosPackageName);

    type.State("m_isInit", &Hub::m_isInit);
    type.State("m_firebaseInitialized", &Hub::m_firebaseInitialized);
    type.State("m_remoteConfigInit", &Hub::m_remoteConfigInit);
    type.State("m_remoteConfigCompleted", &Hub::m_remoteConfigCompleted);
    type.State("m_countryCode", &Hub::m_countryCode);
    type.State("m_vendorId", &Hub::m_vendorId);
    type.State("m_lastErrorCode", &Hub::m_lastErrorCode);
    type.State("m_lastError", &Hub::m_lastError);
    type.State("m_codeProcessEmailLink", &Hub::m_codeProcessEmailLink);
    type.Property("isSignedIn", &Hub::isSignedIn);
    type.Property("isUserValidated", &Hub::isUserValidated);
    type.Property("userEmail", &Hub::getUserEmail);

    type.Operation("ForceRegistration", &Hub::ForceRegistration);
    type.Operation("CustomProfileButtonPressed", &Hub::CustomProfileButtonPressed);
    type.Operation("ShowLogin", &Hub::ShowLogin);
    type.Operation("ShowSignUp", &Hub::ShowSignUp);
    type.Operation("SetSkipLogin", &Hub::SetSkipLogin);
    type.Operation("ShowFeedbackVX", &Hub::ShowFeedbackVX);
    type.Operation("ShowFeedbackVXIfNotSent", &Hub::ShowFeedbackVXIfNotSent);
    type.Operation("SignOut", &Hub::SignOut);
    type.Operation("OnDeepLinkActivated", &Hub::OnDeepLinkActivated);
    type.Operation("ResetDeepLinkUrl", &Hub::ResetDeepLinkUrl);
    type.Operation("HasBeenPrevioslyLogged", &Hub::HasBeenPrevioslyLogged);
    type.Operation("IsAppInstalled", &Hub::IsAppInstalled);
    type.Operation("DebugSetLastErrorCode", &Hub::DebugSetLastErrorCode);
    type.Operation("FirebaseAuthSetupUserGroup", &Hub::FirebaseAuthSetupUserGroup);
}

// Looks the hub up on first use and keeps it. While none is found the result is empty, and the
// next call searches again.
Ref<quillfortPlusSystem> quillfortPlusSystem::Instance() {
    if (!s_instance) s_instance = Find<quillfortPlusSystem>();
    return s_instance;
}

void quillfortPlusSystem::OnWake() {
    // A second hub, for instance one from a scene loaded again, removes its own owner here. This
    // has to come before the subscription below, or links would be handled twice.
    if (Instance().Pointer() != this) return Destroy(Owner());
    m_savedOrientation = Screen::Orientation();
    KeepAcrossScenes(Owner());
    // A page set to "${BASE}/terms" becomes the back end's address followed by "/terms"; a page
    // without the mark stays as it is.
    for (std::string* page : {&subAgreement, &privacyLink, &supportLink}) {
        *page = ReplaceAll(*page, "${BASE}", Backend::Current().settings.url);
    }
    // Firebase is not up yet at this point, so a campaign link that started the app stays queued
    // until InitializeFirebase and SetVendorId have both run.
    SetDeepLinkHandlers();
}

void quillfortPlusSystem::OnStart() {
    Backend::Current().CheckDependencies().Then(this, [this](const Task<DependencyStatus>& check) {
        // Nobody reads this task, so a fault has to be logged here.
        Guarded(this, [&] { OnDependenciesChecked(check.Result()); });
    });
    // A country found in an earlier run is used again without asking the network.
    if (Preferences::Has(COUNTRYKEY)) {
        m_countryCode = Preferences::GetString(COUNTRYKEY);
    } else {
        Start(GetCountryCodeCloud());
    }
    TellOfAccountStorage();
}

// Accounts set aside take precedence, so at most one notice is shown. The text put in for {0} is
// escaped first, so that characters in it are not read as markup.
void quillfortPlusSystem::TellOfAccountStorage() {
    const Ref<AccountScreens> screens = Screens();
    const BackendSettings& settings = Backend::Current().settings;
    if (!screens) return;
    if (settings.accountsSetAside) {
        screens->ShowNotice(GetTranslation("Account/SetAside/Title"), GetTranslation("Account/SetAside/Text"));
    } else if (!settings.accountsNotKept.empty()) {
        screens->ShowNotice(
            GetTranslation("Account/NotKept/Title"),
            ReplaceAll(GetTranslation("Account/NotKept/Text"), "{0}", EscapeMarkup(settings.accountsNotKept)));
    }
}

// Asks the back end on each frame; a hook that is not set counts as nothing begun. Nothing here
// remembers an earlier report, so this relies on begun being true for one frame only: if it stayed
// true, the notice would be shown again on each frame.
void quillfortPlusSystem::OnFrame() {
    const auto& begunAnew = Backend::Current().settings.accountsBegunAnew;
    const BackendSettings::AccountsBegunAnew anew = begunAnew ? begunAnew() : BackendSettings::AccountsBegunAnew{};
    if (!anew.begun) return;
    // The server knows no sign-in now, so the player signs up again.
    if (isSignedIn()) SignOut(true, Scenes::CurrentPosition() > 0, "Accounts set aside");
    // The notice is shown even if nobody was signed in. An empty notKept means the old accounts
    // were only set aside; otherwise its text goes into the message.
    const Ref<AccountScreens> screens = Screens();
    if (screens && anew.notKept.empty()) {
        screens->ShowNotice(GetTranslation("Account/SetAside/Title"), GetTranslation("Account/SetAside/Text"));
    } else if (screens) {
        screens->ShowNotice(GetTranslation("Account/NotKept/Title"),
                            ReplaceAll(GetTranslation("Account/NotKept/Text"), "{0}", EscapeMarkup(anew.notKept)));
    }
}

void quillfortPlusSystem::OnDependenciesChecked(DependencyStatus status) {
    dependencyStatus = status;
    // Says that the check is over, whatever it found. Whether the back end is running is told by
    // m_firebaseInitialized.
    m_isInit = true;
    // Must run before CheckForNewDay, which writes LASTPLAYEDDAYSTRING. The other way round, a new
    // install would look like an old one and be recorded as "0.0.0".
    RecordInstallVersion();
    CheckForNewDay();
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
    } else {
        Log::Error("The back end cannot start: {}",
                   TypeOf<DependencyStatus>().EnumeratorName(static_cast<int>(status)));
    }
}

// The version is written once and then left alone. A player who has a last played day but no
// version gets "0.0.0", and a new player gets the current version, so an update does not change
// the answer.
void quillfortPlusSystem::RecordInstallVersion() {
    if (!Preferences::Has(INSTALLVERSIONKEY)) {
        const bool playedBeforeTheKey = Preferences::Has(LASTPLAYEDDAYSTRING);
        Preferences::SetString(INSTALLVERSIONKEY, playedBeforeTheKey ? "0.0.0" : Application::Version());
    }
    FirebaseAnalyticsManager::Instance()->SetUserProperty(INSTALLVERSIONKEY, Preferences::GetString(INSTALLVERSIONKEY));
}

// The order matters. The clients are set before AuthStateChanged reads auth, and the flag is
// raised before the queue is run, since ProcessDeepLink holds campaign links back while it is
// false. Listeners of OnFirebaseInitialize still see the flag as false. Campaign links go out here
// or from SetVendorId, whichever comes last.
void quillfortPlusSystem::InitializeFirebase() {
    Backend& backend = Backend::Current();
    backend.crashReporter.ReportUncaughtExceptionsAsFatal();
    auth = backend.auth;
    functions = backend.functions;
    auth->StateChanged.Subscribe(this, &quillfortPlusSystem::AuthStateChanged);
    AuthStateChanged();  // picks up the sign-in of an earlier run
    qfid();
    Start(StartFetch());
    OnFirebaseInitialize.Raise();
    m_firebaseInitialized = true;
    ProcessQueuedDeepLinks();
}

// Does nothing if the user is the same, so a repeated signal is not logged twice. Past that test
// the two differ, so when there is no user now there was one before, and previous can be read.
void quillfortPlusSystem::AuthStateChanged() {
    if (auth->CurrentUser() == user) return;
    const std::optional<User> previous = std::exchange(user, auth->CurrentUser());
    if (user) {
        Log::Info("AuthStateChanged Signed in {}", user->id);
    } else {
        Log::Info("Signed out {}", previous->id);
    }
}

// Inactive objects are searched too, as the screens may be hidden when first asked for. The result
// can be empty, so callers test it.
Ref<AccountScreens> quillfortPlusSystem::Screens() {
    if (!m_screens) m_screens = Find<AccountScreens>(Search::WithInactive);
    return m_screens;
}

bool quillfortPlusSystem::HasBeenPrevioslyLogged() const {
    return Preferences::GetInt("previouslyLogged") == 1;
}

bool quillfortPlusSystem::IsForceRegistration() const {
    return Preferences::GetInt(kForceRegistrationKey) == 1;
}

void quillfortPlusSystem::ForceRegistration() {
    const Ref<AccountScreens> screens = Screens();
    // The gate event is left out only when registration was already forced and the user is
    // validated. This has to be asked before the preference is written below, or the first forcing
    // could not be told from a later one.
    if (!IsForceRegistration() || !isUserValidated()) {
        SendGateShownAnalytic(1, screens ? screens->TotalForcedGatesShown() : 0, 1, isUserValidated(), 0);
    }
    // Stored even when there are no screens, because ShowRegisterScreen reads it later to decide
    // whether skipping is allowed.
    Preferences::SetInt(kForceRegistrationKey, 1);
    if (!screens) return;
    screens->SetLoginSkipDisabled(true);
    if (!isUserValidated()) screens->ShowTrySignUpScreen();
}

void quillfortPlusSystem::CustomProfileButtonPressed() {
    const Ref<AccountScreens> screens = Screens();
    if (!screens) return;
    if (isUserValidated()) return screens->ShowProfileScreen();
    // A validated user has already been sent to the profile, so the logged-in value is 0 here.
    SendGateShownAnalytic(0, screens->TotalForcedGatesShown(), 1, 0, 0);
    screens->ShowTrySignUpScreen();
}

// All five values are plain integers, so the compiler will not notice two of them swapped; all but
// totalGates are used as 0 or 1.
void quillfortPlusSystem::SendGateShownAnalytic(int isForced, int totalGates, int isInsideGame, int is_user_logged,
                                                int isGateLanding) {
    FirebaseAnalyticsManager::Instance()->EmitEvent(gate_shown{.is_forced = isForced,
                                                               .total_forced_gates_shown = totalGates,
                                                               .is_inside_game = isInsideGame,
                                                               .is_user_logged = is_user_logged,
                                                               .is_gate_landing = isGateLanding});
}

void quillfortPlusSystem::ShowLogin() {
    ShowRegisterScreen(false);
}

void quillfortPlusSystem::ShowSignUp() {
    ShowRegisterScreen(true);
}

void quillfortPlusSystem::ShowRegisterScreen(bool signUp) {
    // Asking for a login or sign-up form takes back an earlier choice to skip, even if no screen
    // can be shown.
    SetSkipLogin(false);
    const Ref<AccountScreens> screens = Screens();
    if (!screens) return;
    screens->SetLoginSkipDisabled(IsForceRegistration());
    screens->ShowRegisterScreen(signUp ? AccountScreens::Form::SignUp : AccountScreens::Form::Login);
}

void quillfortPlusSystem::SetSkipLogin(bool set) {
    Preferences::SetString(kSkipLoginKey, set ? "true" : "false");
}

// Anything other than the exact text "true" counts as not skipping.
bool quillfortPlusSystem::GetSkipLogin() const {
    return Preferences::GetString(kSkipLoginKey) == "true";
}

void quillfortPlusSystem::SetProfileButtonActive(bool active, bool saveProfileState) {
    if (const auto screens = Screens()) screens->SetProfileButtonActive(active, saveProfileState);
}

void quillfortPlusSystem::ShowFeedbackVX() {
    if (const auto screens = Screens()) screens->SetFeedbackScreenActive(true);
}

void quillfortPlusSystem::ShowFeedbackVXIfNotSent() {
    if (!IsFeedbackSent()) ShowFeedbackVX();
}

bool quillfortPlusSystem::IsFeedbackSent() const {
    return Preferences::GetInt(kFeedbackSentKey) == 1;
}

void quillfortPlusSystem::SetFeedbackSent() {
    Preferences::SetInt(kFeedbackSentKey, 1);
}

}  // namespace vmag
