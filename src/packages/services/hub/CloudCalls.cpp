/*
 * Calls the back end's cloud functions for mails, tokens, link codes, feedback and the deletion of
 * an account. The mail operations differ only in a MailOperation and some request entries, and
 * SendMail does the rest. CallFunction reduces a reply to its "response" text, which the handlers
 * compare with fixed words. A call that did not succeed goes to NoteBrokenCall and an answer that
 * means no goes mostly to NoteRefusal; both record the last error, which callers read after the
 * task ends. DeleteCurrentUser reports by its result alone.
 */
#include "backend/client/Backend.h"
#include "backend/client/Redact.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "packages/services/AccountScreens.h"
#include "packages/services/analytics/AccountEvents.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

using Call = Task<std::string>;

constexpr std::string_view kOk = "ok";
constexpr std::string_view kRefused = "error";
// Compared with the whole reply, so any change in the back end's wording makes an unknown address
// count as a general failure.
constexpr std::string_view kNoAccount = "Error: There is no user record corresponding to the provided email.";

}  // namespace

// What differs between the operations that have the back end send a mail.
struct quillfortPlusSystem::MailOperation {
    // RemembersAddress stores the address in the preferences once the mail is sent.
    // NamesUnknownAddress turns the back end's no-account reply into UserNotFound.
    enum class Extra { None, RemembersAddress, NamesUnknownAddress };

    // The three pointers are copied, not their texts, and are used again when the reply arrives,
    // so they must point to string literals or other text that lives as long.
    const char* function;
    const char* operation;  // these two word the log's lines
    const char* mail;
    Extra extra;
};

// The client form sends the link, the package names and the game's name with the request, whereas
// SendEmailLink sends just the two flags.
Task<> quillfortPlusSystem::SendEmailLinkClient(const std::string& email, bool checkEmail) {
    return SendMail({"sendLinkEmailClient", "SendEmailLinkClient", "link", MailOperation::Extra::RemembersAddress},
                    email,
                    {{"gateActive", IsForceRegistration()},
                     {"url", actionLink},
                     {"androidPackageName", androidPackageName},
                     {"iosPackageName", iosPackageName},
                     {"gameName", gameName},
                     {"checkEmail", checkEmail}});
}

Task<> quillfortPlusSystem::SendEmailLink(const std::string& email, bool checkEmail) {
    return SendMail({"sendLinkEmail", "SendEmailLink", "link", MailOperation::Extra::RemembersAddress}, email,
                    {{"gateActive", IsForceRegistration()}, {"checkEmail", checkEmail}});
}

// Unlike SendEmailVerification, this one does not store the address after success.
Task<> quillfortPlusSystem::SendEmailVerificationClient() {
    return SendMail(
        {"sendVerificationEmailClient2", "SendEmailVerification", "verification", MailOperation::Extra::None},
        getUserEmail(), {{"linkOption", actionLink}, {"gateActive", IsForceRegistration()}, {"gameName", gameName}});
}

Task<> quillfortPlusSystem::SendEmailVerification() {
    return SendMail(
        {"sendVerificationEmail", "SendEmailVerification", "verification", MailOperation::Extra::RemembersAddress},
        getUserEmail(), {{"gateActive", IsForceRegistration()}});
}

Task<> quillfortPlusSystem::ResetEmailPasswordClient(const std::string& email) {
    return SendMail({"sendResetPasswordEmailClient2", "SendResetPasswordClient", "reset password",
                     MailOperation::Extra::NamesUnknownAddress},
                    email, {{"linkOption", actionLink}, {"gameName", gameName}});
}

Task<> quillfortPlusSystem::ResetEmailPassword(const std::string& emailAddress) {
    return SendMail({"sendResetPasswordEmail", "ResetEmailPassword", "ResetEmailPassword",
                     MailOperation::Extra::NamesUnknownAddress},
                    emailAddress, {});
}

Task<> quillfortPlusSystem::GetCustomToken(const std::string& email, const std::string& password) {
    ResetLastError();
    return CallFunction("customToken", {{"email", email}, {"password", password}}).Then(this, [this](const Call& call) {
        if (!NoteBrokenCall(call, "GetCustomToken").empty()) return;
        // An empty reply and "error" both mean refusal; any other text is taken as the token
        // itself.
        if (call.Result().empty() || call.Result() == kRefused) {
            NoteRefusal("GetCustomToken failed. ", call.Result());
            return;
        }
        m_customToken = call.Result();
        Log::Info("GetCustomToken successfully.");
    });
}

// Gives an empty text for a broken call or an empty reply, the word "error" for a refusal, and
// otherwise the back end's reply. A caller must therefore rule out both "" and "error" before
// using the result.
Task<std::string> quillfortPlusSystem::GetLinkCode(const std::string& email, const std::string& code) {
    ResetLastError();
    const FunctionRequest request = {{"email", email}, {"code", code}, {"gameName", gameName}};
    return CallFunction("getLinkCode", request).Then(this, [this](const Call& call) -> std::string {
        if (!NoteBrokenCall(call, "GetLinkCode").empty()) return "";
        if (call.Result().empty()) {
            NoteRefusal("GetLinkCode sent failed. ", "");
        } else if (call.Result() == kRefused) {
            // A refused code gets WrongPassword instead of the general Failure that NoteRefusal
            // would set, so that the caller can tell a wrong code from a fault.
            SetLastError(AuthError::WrongPassword, "encountered an error");
            Log::Info("GetLinkCode sent failed. ");
        } else {
            Log::Info("GetLinkCode sent successfully . ");
        }
        return call.Result();
    });
}

Task<> quillfortPlusSystem::SendFeedback(const std::string& feedback, int sentiment) {
    ResetLastError();
    const FunctionRequest request = Addressed(getUserEmail(), {{"feedback", feedback},
                                                               {"sentiment", sentiment},
                                                               {"application", Application::Identifier()},
                                                               {"appVersion", Application::Version()}});
    return CallFunction("saveFeedback", request).Then(this, [this, sentiment](const Call& call) {
        std::string failure = NoteBrokenCall(call, "SendFeedback");
        // The reply is read only if the call itself succeeded. Either way `failure` ends up
        // holding the logged line, which is also the text of the crash report below.
        if (failure.empty() && call.Result() != kOk) failure = NoteRefusal("feedback sent failed. ", call.Result());
        const Ref<AccountScreens> screens = Screens();
        if (!failure.empty()) {
            // After a failure the feedback screen is not closed and the feedback is not marked as
            // sent.
            PlayErrorPopup();
            return Backend::Current().crashReporter.RecordNonFatal(FeedbackVXSentFailure(failure));
        }
        Log::Info("feedback sent successfully.");
        FirebaseAnalyticsManager::Instance()->EmitEvent(
            popup_feedback_vx_closed{.closing_reason = "feedback_sent", .like_state = std::to_string(sentiment)});
        SetFeedbackSent();
        if (screens) screens->SetFeedbackScreenActive(false);
    });
}

Task<bool> quillfortPlusSystem::DeleteCurrentUser() {
    const std::string uid = GetCurrentUserId();
    // Without a signed-in user no request is made, and the answer is false at once.
    if (uid.empty()) return FinishedTask(false);
    return CallFunction("deleteUser", {{"uid", uid}}).Then(this, [](const Call& call) {
        // A broken call and a refusal both give false, and neither touches the last error.
        return call.Succeeded() && call.Result() == kOk;
    });
}

// Gives the reply's "response", which is empty when the reply has none.
Call quillfortPlusSystem::CallFunction(const std::string& name, const FunctionRequest& request) const {
    // Until the functions service exists, callers get a task from NotUp instead of a call through
    // an empty pointer.
    if (!functions) return NotUp<std::string>();
    return functions->Call(name, request).Map([](const Task<FunctionReply>& call) -> std::string {
        const auto response = call.Result().find("response");
        return response != call.Result().end() ? response->second : "";
    });
}

FunctionRequest quillfortPlusSystem::Addressed(const std::string& email, const FunctionRequest& more) const {
    // These entries come first in each addressed request, followed by the operation's own.
    FunctionRequest request = {{"email", email}, {"languageCode", GetSystemLanguage()}, {"vendorId", m_vendorId}};
    request.insert(request.end(), more.begin(), more.end());
    return request;
}

Task<> quillfortPlusSystem::SendMail(const MailOperation& operation, const std::string& email,
                                     const FunctionRequest& more) {
    // Clears the error of an earlier operation, so that what callers read afterwards belongs to
    // this one.
    ResetLastError();
    // The handler runs after this method has returned, when the temporary MailOperation passed by
    // the callers is gone. It therefore captures the operation and the address by value.
    return CallFunction(operation.function, Addressed(email, more))
        .Then(this, [this, operation, email](const Call& call) {
            using enum MailOperation::Extra;
            if (!NoteBrokenCall(call, operation.operation).empty()) return;
            if (call.Result() == kOk) {
                Log::Info("{} email sent successfully.", operation.mail);
                if (operation.extra == RemembersAddress) Preferences::SetString(k_email_link_key, email);
                return;
            }
            NoteRefusal(fmt::format("{} email sent failed. ", operation.mail), call.Result());
            // This has to follow NoteRefusal, which sets the code to Failure and would overwrite
            // UserNotFound. The recorded text stays the same; only the code becomes narrower.
            if (operation.extra == NamesUnknownAddress && call.Result() == kNoAccount)
                m_lastErrorCode = AuthError::UserNotFound;
        });
}

// Gives an empty text when the call succeeded, and otherwise records the error and gives the
// logged line. Callers use the empty text as the sign that the result may be read.
std::string quillfortPlusSystem::NoteBrokenCall(const Call& call, const std::string& operation) {
    if (call.Succeeded()) return "";
    std::string line;
    if (call.Cancelled()) {
        SetLastError(AuthError::Cancelled, operation + " was canceled");
        line = m_lastError + ".";
    } else {
        // Only ServerBusy keeps its own code; other errors of the back end become Failure. The
        // wait that the error asks for is recorded along with it.
        const bool busy = ParseAuthError(BackendError::NameOf(call.Error())) == AuthError::ServerBusy;
        SetLastError(busy ? AuthError::ServerBusy : AuthError::Failure,
                     "encountered an error: " + Redact(call.ErrorText()), BackendError::RetryAfterOf(call.Error()));
        // Full storage has no code of its own here, so this flag tells it apart from other
        // failures.
        m_lastErrorIsStorageFull = BackendError::NameOf(call.Error()) == BackendError::kStorageFull;
        line = operation + " " + m_lastError;
        // A busy server is no fault of the game's: the player is told, and may try again.
        if (busy) {
            Log::Warning("{}", line);
            return line;
        }
    }
    Log::Error("{}", line);
    return line;
}

// For a call that went through but was answered with a refusal, hence logged as information and
// not as an error. The reply is redacted both in the recorded error and in the line that is
// returned.
std::string quillfortPlusSystem::NoteRefusal(const std::string& failureLine, const std::string& response) {
    SetLastError(AuthError::Failure, "encountered an error: " + Redact(response));
    const std::string line = failureLine + Redact(response);
    Log::Info("{}", line);
    return line;
}

}  // namespace vmag
