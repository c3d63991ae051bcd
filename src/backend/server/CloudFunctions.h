#pragma once

#include "backend/server/Call.h"
#include "backend/server/Mail.h"

#include <functional>
#include <map>
#include <string>

namespace vmag::server {

class Accounts;
class MailedLinks;
class Reports;
struct ServerSettings;

// What a function answers.
struct FunctionAnswer {
    // A plain text is the usual answer, so it converts.
    FunctionAnswer(std::string text) : response(std::move(text)) {}
    FunctionAnswer(const char* text) : FunctionAnswer(std::string(text)) {}
    // The text for a refusal, with its status, which tells the caller to wait when the refusal does.
    FunctionAnswer(std::string text, const Refusal& refusal)
        : response(std::move(text)), retryAfter(refusal.retryAfter), code(refusal.status) {}

    std::string response;
    std::int64_t retryAfter = 0;  // when the caller asked too often or the server was busy, the seconds to wait
    int code = 200;               // the refusal's status: 429 or 503 with such a wait, 502 for mail not sent, ...
};

// The functions that the game calls by name. Each answers {"response": text, "code": status}: "ok", a token or a link
// with 200 when it succeeds, and "error" with 200 for a wrong code. A refused password gets "error", and mail that
// was not sent "Error: ...", with the refusal's status. One that turned the caller down for asking too often, or
// while the server was busy, says so in the same words, so that the game shows its usual refusal, with 429 or 503
// and Retry-After.
class CloudFunctions {
public:
    CloudFunctions(const ServerSettings& settings, Accounts& accounts, MailedLinks& links, Reports& reports);

    // Throws a Refusal for an unknown name and for a malformed or unauthorised call.
    FunctionAnswer Invoke(const std::string& name, const Call& call) const;

private:
    FunctionAnswer SendMail(const Call& call, MailKind kind, bool needsAccount);
    FunctionAnswer IssueCustomToken(const Call& call);
    FunctionAnswer ExchangeCode(const Call& call);
    FunctionAnswer SaveFeedback(const Call& call);
    FunctionAnswer DeleteUser(const Call& call);

    const ServerSettings& m_settings;
    Accounts& m_accounts;
    MailedLinks& m_links;
    Reports& m_reports;
    std::map<std::string, std::function<FunctionAnswer(const Call&)>> m_functions;
};

}  // namespace vmag::server
