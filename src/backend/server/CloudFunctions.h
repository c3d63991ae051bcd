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

// The functions that the game calls by name. Each answers {"response": text}: "ok", a token or a link when it
// succeeds, "error" for a refused code or password, and "Error: ..." for mail that was not sent.
class CloudFunctions {
public:
    CloudFunctions(const ServerSettings& settings, Accounts& accounts, MailedLinks& links, Reports& reports);

    // Throws a Refusal for an unknown name and for a malformed or unauthorised call.
    Json Invoke(const std::string& name, const Call& call) const;

private:
    std::string SendMail(const Call& call, MailKind kind, bool needsAccount);
    std::string IssueCustomToken(const Call& call);
    std::string ExchangeCode(const Call& call);
    std::string SaveFeedback(const Call& call);
    std::string DeleteUser(const Call& call);

    const ServerSettings& m_settings;
    Accounts& m_accounts;
    MailedLinks& m_links;
    Reports& m_reports;
    std::map<std::string, std::function<std::string(const Call&)>> m_functions;
};

}  // namespace vmag::server
