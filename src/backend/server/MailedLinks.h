#pragma once

#include "backend/server/Mail.h"
#include "backend/server/ServerSettings.h"

#include <optional>
#include <string>

namespace vmag::server {

class Database;
class RateLimiter;
class SlowWork;

// Mails the one-time links and codes that prove who owns an address, and redeems them.
class MailedLinks {
public:
    static constexpr std::int64_t kLifetimeSeconds = 30 * 60;
    static constexpr std::int64_t kOwnerClientSeconds = 30 * 24 * 60 * 60;

    MailedLinks(const ServerSettings& settings, Database& database, RateLimiter& limiter, SlowWork& slowWork,
                MailTransport& transport)
        : m_settings(settings),
          m_database(database),
          m_limiter(limiter),
          m_slowWork(slowWork),
          m_transport(transport) {}

    // Replaces any earlier mail of that kind, and returns once the mail server has taken it. Throws a Refusal when
    // asked too often, when the server is busy with other mail or when the mail cannot go out.
    void Send(MailKind kind, const std::string& email, const std::string& client);

    // A sign-in link for the right code. The mailed link stays good until one of the two is redeemed. A wrong code
    // costs the mail nothing, so that strangers cannot spoil it; the guesses are limited instead, and one past the
    // limits throws a Refusal unchecked.
    std::optional<std::string> ExchangeCode(const std::string& email, const std::string& code,
                                            const std::string& client);

    // Uses up a sign-in link; false unless it is a live one of that address.
    bool RedeemSignIn(const std::string& email, const std::string& link);
    // Uses up the token of a password-reset link, and gives its address.
    std::optional<std::string> RedeemReset(const std::string& token);

    void Revoke(const std::string& email, MailKind kind);

    // Marks a client from which the address was just signed in, so that its mail is asked for in the owner's share,
    // which strangers cannot use up. It stays the owner's for kOwnerClientSeconds after the last sign-in.
    void RecognizeOwner(const std::string& email, const std::string& client);
    void ForgetOwner(const std::string& email);

private:
    bool IsOwnersClient(const std::string& email, const std::string& client);
    std::string LinkTo(MailKind kind, const std::string& token) const;
    Mail Compose(MailKind kind, const std::string& email, const std::string& token) const;

    const ServerSettings& m_settings;
    Database& m_database;
    RateLimiter& m_limiter;
    SlowWork& m_slowWork;
    MailTransport& m_transport;
};

}  // namespace vmag::server
