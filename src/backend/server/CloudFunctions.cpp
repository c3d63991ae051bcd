/*
 * Maps the names that the game calls to handlers and runs the one asked for. The constructor fills
 * the table, and Invoke only looks up and calls. A failure leaves in one of two ways: as a thrown
 * Refusal, or as an answer whose text the game reads, in some cases with the Refusal attached.
 * Each handler decides which failures take which way.
 */
#include "backend/server/CloudFunctions.h"

#include "backend/server/Accounts.h"
#include "backend/server/MailedLinks.h"
#include "backend/server/Reports.h"

namespace vmag::server {
namespace {

constexpr const char* kOk = "ok";
constexpr const char* kRefused = "error";
// The game compares with this text exactly.
constexpr const char* kNoAccount = "Error: There is no user record corresponding to the provided email.";

}  // namespace

CloudFunctions::CloudFunctions(const ServerSettings& settings, Accounts& accounts, MailedLinks& links, Reports& reports)
    : m_settings(settings), m_accounts(accounts), m_links(links), m_reports(reports) {
    // The request itself says whether an account is needed. Without "checkEmail" the flag reads as
    // false, so a link also goes to an address that has no account yet, and signing in with it
    // creates one.
    const auto sendLink = [this](const Call& call) {
        return SendMail(call, MailKind::SignIn, call.fields.Flag("checkEmail"));
    };
    // Signing in by link is what verifies an address.
    const auto sendVerification = [this](const Call& call) { return SendMail(call, MailKind::SignIn, true); };
    const auto sendReset = [this](const Call& call) { return SendMail(call, MailKind::PasswordReset, true); };
    const auto storePushToken = [this](const Call& call) {
        m_reports.StorePushToken(call);
        return FunctionAnswer(kOk);
    };
    // The handlers hold a pointer to this object, so it must stay where it was built. Names that
    // share a handler behave the same.
    m_functions = {
        {"sendLinkEmail", sendLink},
        {"sendLinkEmailClient", sendLink},
        {"sendVerificationEmail", sendVerification},
        {"sendVerificationEmailClient2", sendVerification},
        {"sendResetPasswordEmail", sendReset},
        {"sendResetPasswordEmailClient2", sendReset},
        {"customToken", std::bind_front(&CloudFunctions::IssueCustomToken, this)},
        {"getLinkCode", std::bind_front(&CloudFunctions::ExchangeCode, this)},
        {"saveFeedback", std::bind_front(&CloudFunctions::SaveFeedback, this)},
        {"deleteUser", std::bind_front(&CloudFunctions::DeleteUser, this)},
        {"updateFcmToken", storePushToken},
    };
}

FunctionAnswer CloudFunctions::Invoke(const std::string& name, const Call& call) const {
    const auto function = m_functions.find(name);
    if (function == m_functions.end()) {
        throw Refusal(404, "ERROR_NOT_FOUND", "There is no such function.");
    }
    return function->second(call);
}

FunctionAnswer CloudFunctions::SendMail(const Call& call, MailKind kind, bool needsAccount) {
    const std::string email = call.fields.Email();
    // A request may leave the target out or repeat the server's own link exactly; even an added
    // slash is refused. Otherwise a caller could choose where this server's mail leads.
    for (const char* key : {"url", "linkOption"}) {
        if (const std::string target = call.fields.Text(key); !target.empty() && target != m_settings.actionLink) {
            throw Refusal(403, "ERROR_OPERATION_NOT_ALLOWED", "This server mails no links to that address.");
        }
    }
    // This is an ordinary answer and not a Refusal, and it comes before Send, so no mail goes out.
    if (needsAccount && !m_accounts.Find(email)) {
        return kNoAccount;
    }
    // Only the sending is covered, so a bad address or target still leaves as a thrown Refusal. A
    // limit that is reached gives the text "Error: TOO_MANY_ATTEMPTS_TRY_LATER", with the Refusal
    // attached to carry the waiting time.
    try {
        m_links.Send(kind, email, call.client);
        return kOk;
    } catch (const Refusal& refusal) {
        return {std::string("Error: ") + refusal.what(), refusal};
    }
}

FunctionAnswer CloudFunctions::IssueCustomToken(const Call& call) {
    try {
        return m_accounts.IssueCustomToken(call);
    } catch (const Refusal& refusal) {
        // A badly formed request is thrown on. Other refusals, such as 401 for a wrong password or
        // 404 for an unknown address, become the text "error" with the Refusal attached.
        if (refusal.status == 400) {
            throw;
        }
        return {kRefused, refusal};
    }
}

FunctionAnswer CloudFunctions::ExchangeCode(const Call& call) {
    const std::string email = call.fields.Email();
    try {
        // A code that yields nothing gives a plain "error" with no Refusal. Too many attempts
        // (429) give the same text with one, and other refusals, such as 503, are thrown on.
        return m_links.ExchangeCode(email, call.fields.Text("code"), call.client).value_or(kRefused);
    } catch (const Refusal& refusal) {
        if (refusal.status != 429) {
            throw;
        }
        return {kRefused, refusal};
    }
}

// The address in the request proves nothing, so feedback is filed under whoever is signed in.
FunctionAnswer CloudFunctions::SaveFeedback(const Call& call) {
    // A caller who is not signed in counts as an empty User, so its feedback is still stored,
    // under an empty id.
    m_reports.StoreFeedback(call, m_accounts.FindCaller(call).value_or(User{}).id);
    return kOk;
}

FunctionAnswer CloudFunctions::DeleteUser(const Call& call) {
    const User caller = m_accounts.Caller(call);
    // The "uid" only confirms the request: the account that gets deleted comes from the session,
    // never from this field.
    if (call.fields.RequiredText("uid") != caller.id) {
        throw Refusal(403, "ERROR_USER_MISMATCH", "Only the caller's own account can be deleted.");
    }
    m_accounts.Delete(caller);
    return kOk;
}

}  // namespace vmag::server
