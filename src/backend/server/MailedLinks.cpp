/*
 * Proves who owns an address by mailing a random token as a link and, for sign-in, a code beside
 * it. The links table keeps only hashes of these, and Send writes the row before it hands the mail
 * over. ExchangeCode turns a right code into a second link, and redeeming either link deletes the
 * row, which ends the other too. Mails and wrong guesses are spent through the RateLimiter, and
 * owner_clients decides which share of an address's mail a request draws on.
 */
#include "backend/server/MailedLinks.h"

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/RateLimiter.h"
#include "backend/server/Secrets.h"
#include "backend/server/SlowWork.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

// Compose fills in the names in braces at run time, so a name that it passes no argument for makes
// fmt throw when a mail is sent instead of failing the build.
constexpr const char* kSignInBody = R"(Your {product} code is {code}

Type it into the game, or open this link on the device you play on:
{link}

Either works once, within {minutes} minutes. If you did not ask for this mail, ignore it.
)";

constexpr const char* kResetBody = R"(Open this link to choose a new {product} password:
{link}

It works once, within {minutes} minutes. If you did not ask for this mail, ignore it.
)";

std::int64_t Stored(MailKind kind) {
    return static_cast<std::int64_t>(kind);
}

// The address is hashed in with the code, so equal codes mailed to two addresses leave different
// hashes. Send and ExchangeCode must both come through here, or no code would match.
std::string HashCode(const std::string& email, const std::string& code) {
    return HashToken(email + " " + code);
}

}  // namespace

void MailedLinks::Send(MailKind kind, const std::string& email, const std::string& client) {
    // The caller hears whether the mail went out, so it waits for a mail server as one of the slow calls: the wait is
    // bounded, and so is the number of callers waiting.
    const auto send = [&] {
        // A stranger's requests use up a share of the address's mail apart from the owner's.
        const ServerLimits& limits = m_settings.limits;
        // Kept outside the transaction because a refund must name the same share that was spent,
        // even if the client's standing as the owner's has changed while the mail was on its way.
        const char* toAddress = "mail to";
        m_database.Atomically([&] {
            toAddress = IsOwnersClient(email, client) ? "mail to, owner" : "mail to";
            m_limiter.Spend("mail from", limits.mailsFromClient, client);
            m_limiter.Spend("mail to from", limits.mailsToAddressFromClient, email + " " + client);
            m_limiter.Spend(toAddress, limits.mailsToAddress, email);
        });

        // The plain token goes into the mail alone; the table gets its hash.
        const std::string token = NewToken();
        const Mail mail = Compose(kind, email, token);
        // The mail's own time serves as now here, so this clearing and the new row go by one
        // reading of the clock.
        m_database.Run("DELETE FROM links WHERE expires <= ?", {mail.sent});
        // Stored before the mail goes out, so that a link opened at once finds its row. Replacing
        // the row also drops exchanged_hash, so a link gained with an earlier mail's code ends
        // together with that mail.
        m_database.Run("INSERT OR REPLACE INTO links VALUES (?, ?, ?, ?, '', 0, ?)",
                       {email, Stored(kind), HashToken(token), HashCode(email, mail.code), mail.expires});
        try {
            m_transport.Send(mail);
        } catch (const Refusal&) {
            // The server had no room to try: the mail counts for nothing, as if it had not been asked for.
            Revoke(email, kind);
            m_database.Atomically([&] {
                m_limiter.Refund("mail from", client);
                m_limiter.Refund("mail to from", email + " " + client);
                m_limiter.Refund(toAddress, email);
            });
            throw;
        } catch (const std::runtime_error& error) {
            // The link must not outlive a mail that failed, but here the three counts stay spent,
            // unlike after a Refusal.
            Revoke(email, kind);
            // Can be passed on because a transport's error text carries nothing of the message.
            m_settings.onFault(error.what());
            throw Refusal(502, "ERROR_MAIL_NOT_SENT", "The mail could not be sent.");
        }
    };
    if (m_transport.Waits()) {
        // The lambda refers to this call's variables, so Run has to be done with it before it
        // returns.
        m_slowWork.Run(client, send);
    } else {
        send();
    }
}

std::optional<std::string> MailedLinks::ExchangeCode(const std::string& email, const std::string& code,
                                                     const std::string& client) {
    // Counted apart from the mails, so that asking for a new one buys no more guesses.
    const ServerLimits& limits = m_settings.limits;
    // Names the three limits on guesses once, so that the check before the comparison and the
    // spending after it cannot drift apart.
    const auto forEach = [&](const auto& step) {
        step(limits.wrongCodesFromClient, "wrong code from", client);
        step(limits.wrongCodesForAddress, "wrong code for", email);
        step(limits.wrongCodesForAddressDaily, "wrong code for, daily", email);
    };
    const std::int64_t kind = Stored(MailKind::SignIn);
    std::optional<std::string> link;
    // At once, so that guesses sent together cannot all slip under a limit.
    m_database.Atomically([&] {
        // Check asks for room for one more guess without taking it, so a right code costs nothing.
        // Once a limit is full, even the right code is refused.
        forEach([this](const RateLimit& limit, const char* what, const std::string& subject) {
            m_limiter.Check(what, limit, subject);
        });
        const auto row = m_database.First("SELECT code_hash FROM links WHERE email = ? AND kind = ? AND expires > ?",
                                          {email, kind, m_settings.clock()});
        if (row && SameSecret(row->Text(0), HashCode(email, code))) {
            // Only the hash of the mailed token is kept, so the code gets a token of its own.
            const std::string token = NewToken();
            // Overwrites the hash of an earlier exchange: after two exchanges, the mailed link and
            // the newest exchanged one work, and the first exchanged one does not.
            m_database.Run("UPDATE links SET exchanged_hash = ? WHERE email = ? AND kind = ?",
                           {HashToken(token), email, kind});
            link = LinkTo(MailKind::SignIn, token);
            return;
        }
        // A code for an address with no live mail is a guess too.
        forEach([this](const RateLimit& limit, const char* what, const std::string& subject) {
            m_limiter.Spend(what, limit, subject);
        });
    });
    return link;
}

// Takes the whole link, not the token. It must start exactly as LinkTo writes it, and what follows
// that start is the token.
bool MailedLinks::RedeemSignIn(const std::string& email, const std::string& link) {
    const std::string prefix = LinkTo(MailKind::SignIn, "");
    if (!link.starts_with(prefix)) {
        return false;
    }
    // A single statement checks and uses up the link, so of two requests with the same link, or
    // with the mailed and the exchanged one, just one gets a row back.
    const auto row = m_database.First(
        "DELETE FROM links WHERE email = ? AND kind = ? AND ? IN (token_hash, exchanged_hash) AND expires > ? "
        "RETURNING email",
        {email, Stored(MailKind::SignIn), HashToken(link.substr(prefix.size())), m_settings.clock()});
    if (row) {
        m_transport.Withdraw(email, MailKind::SignIn);
    }
    return row.has_value();
}

// The caller knows no address, so the token's hash alone finds the row, and the row tells whose
// password may be changed.
std::optional<std::string> MailedLinks::RedeemReset(const std::string& token) {
    const auto row =
        m_database.First("DELETE FROM links WHERE kind = ? AND token_hash = ? AND expires > ? RETURNING email",
                         {Stored(MailKind::PasswordReset), HashToken(token), m_settings.clock()});
    if (!row) {
        return std::nullopt;
    }
    m_transport.Withdraw(row->Text(0), MailKind::PasswordReset);
    return row->Text(0);
}

// Withdraws from the transport even when no row was left, so that a kept copy of the mail goes as
// well.
void MailedLinks::Revoke(const std::string& email, MailKind kind) {
    m_database.Run("DELETE FROM links WHERE email = ? AND kind = ?", {email, Stored(kind)});
    m_transport.Withdraw(email, kind);
}

// A new sign-in writes the pair again with a later expiry. Both address and client are stored as
// hashes, so lookups must hash them the same way.
void MailedLinks::RecognizeOwner(const std::string& email, const std::string& client) {
    const std::int64_t now = m_settings.clock();
    m_database.Run("DELETE FROM owner_clients WHERE expires <= ?", {now});
    m_database.Run("INSERT OR REPLACE INTO owner_clients VALUES (?, ?, ?)",
                   {HashToken(email), HashToken(client), now + kOwnerClientSeconds});
}

void MailedLinks::ForgetOwner(const std::string& email) {
    m_database.Run("DELETE FROM owner_clients WHERE address_hash = ?", {HashToken(email)});
}

bool MailedLinks::IsOwnersClient(const std::string& email, const std::string& client) {
    return m_database
        .First("SELECT 1 FROM owner_clients WHERE address_hash = ? AND client_hash = ? AND expires > ?",
               {HashToken(email), HashToken(client), m_settings.clock()})
        .has_value();
}

// The token has to stay last: RedeemSignIn calls this with an empty token to get the part that it
// strips off.
std::string MailedLinks::LinkTo(MailKind kind, const std::string& token) const {
    return (kind == MailKind::SignIn ? m_settings.actionLink : m_settings.publicUrl + "/reset-password") +
           "?token=" + token;
}

Mail MailedLinks::Compose(MailKind kind, const std::string& email, const std::string& token) const {
    const bool signIn = kind == MailKind::SignIn;
    Mail mail;
    mail.kind = kind;
    mail.from = m_settings.sender;
    mail.to = email;
    mail.code = signIn ? NewCode() : "";
    mail.link = LinkTo(kind, token);
    mail.sent = m_settings.clock();
    // Lookups ask for expires > now. A mail sent at 1000 expires at 2800: its link works at 2799
    // and no longer at 2800, when Send's clearing may delete the row.
    mail.expires = mail.sent + kLifetimeSeconds;
    mail.subject = signIn ? fmt::format("Your {} sign-in code", m_settings.productName)
                          : fmt::format("Reset your {} password", m_settings.productName);
    mail.body = fmt::format(fmt::runtime(signIn ? kSignInBody : kResetBody),
                            fmt::arg("product", m_settings.productName), fmt::arg("code", mail.code),
                            fmt::arg("link", mail.link), fmt::arg("minutes", kLifetimeSeconds / 60));
    return mail;
}

}  // namespace vmag::server
