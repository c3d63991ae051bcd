#pragma once

#include "backend/server/Database.h"
#include "backend/server/ServerSettings.h"

#include <optional>
#include <string>

namespace vmag::server {

class MailedLinks;
class RateLimiter;
class SlowWork;
struct Call;

struct User {
    std::string id;
    std::string email;
    bool verified = false;
};

// A signed-in user and the token with which its later calls prove it.
struct Session {
    User user;
    std::string token;
};

// The players' accounts and every way of signing in. What cannot be granted throws a Refusal. What weighs a password
// is one of the server's slow calls, turned down when too many are under way.
class Accounts {
public:
    static constexpr std::size_t kMinPasswordLength = 8;
    static constexpr std::int64_t kCustomTokenSeconds = 5 * 60;
    // Past this many sign-ins of one account, its oldest ends, so that signing in again and again keeps no more.
    static constexpr std::int64_t kSessionsPerUser = 20;

    Accounts(const ServerSettings& settings, Database& database, RateLimiter& limiter, SlowWork& slowWork,
             MailedLinks& links)
        : m_limits(settings.limits),
          m_database(database),
          m_limiter(limiter),
          m_slowWork(slowWork),
          m_links(links),
          m_clock(settings.clock) {}

    // Creates the account if there is none, and marks its address as verified.
    Session SignInWithLink(const Call& call);
    Session SignInWithPassword(const Call& call);
    Session SignInWithCustomToken(const Call& call);
    Session CreateWithPassword(const Call& call);
    void SignOut(const Call& call);

    // A one-time token for SignInWithCustomToken, in exchange for the address and its password.
    std::string IssueCustomToken(const Call& call);
    // Sets the password of the account that the reset token was mailed to, and signs it out everywhere. `client` is
    // who the page's request counts as.
    void ResetPassword(const std::string& token, const std::string& typedPassword, const std::string& client);
    void Delete(const User& user);

    std::optional<User> Find(const std::string& email);
    std::optional<User> FindCaller(const Call& call);
    User Caller(const Call& call);

private:
    std::optional<User> Select(const char* sql, Database::Values values);
    User Insert(const std::string& email, const std::string& passwordHash, bool verified);
    User CheckPassword(const Call& call);
    User CheckPassword(const Call& call, const std::string& email, const std::string& password);
    void ReplacePassword(const std::string& userId, const std::string& passwordHash);
    Session Open(const User& user);

    const ServerLimits& m_limits;
    Database& m_database;
    RateLimiter& m_limiter;
    SlowWork& m_slowWork;
    MailedLinks& m_links;
    Clock m_clock;
};

}  // namespace vmag::server
