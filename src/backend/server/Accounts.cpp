/*
 * Turns mailed links, passwords and one-time tokens into sessions kept in the database, where a
 * token is stored only as its hash. Every way of signing in ends in Open, which also trims the
 * user's old sessions. Work on a password takes its place in m_slowWork first, then spends the
 * rate limits where they apply, and only then hashes. Changes that belong together share an
 * Atomically block, and these nest: SignInWithLink calls ReplacePassword and Open inside its own.
 */
#include "backend/server/Accounts.h"

#include "backend/server/Call.h"
#include "backend/server/MailedLinks.h"
#include "backend/server/RateLimiter.h"
#include "backend/server/Secrets.h"
#include "backend/server/SlowWork.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

// These name the limiter's counts. A count is spent, forgiven or refunded under the same name and
// key, so a name changed in one place only would leave the others working on a different count.
constexpr const char* kPasswordsForAddress = "password for";
constexpr const char* kWrongPasswordsForAddressDaily = "wrong password for, daily";
constexpr const char* kPasswordsFromClient = "password from";
constexpr std::size_t kUserIdBytes = 14;

// One answer serves a wrong, an expired and a used link, and also a reset link whose account is
// gone.
Refusal SpentLink() {
    return {400, "ERROR_INVALID_ACTION_CODE", "The link is wrong, has expired or was used before."};
}

void RequireStrong(const std::string& password) {
    if (password.size() < Accounts::kMinPasswordLength) {
        throw Refusal(400, "ERROR_WEAK_PASSWORD",
                      fmt::format("A password needs at least {} characters.", Accounts::kMinPasswordLength));
    }
}

}  // namespace

// Redeeming the link, finding or creating the account and opening the session are one Atomically
// block, so a failure in a later step does not cost the player the link.
Session Accounts::SignInWithLink(const Call& call) {
    const std::string email = call.fields.Email();
    const std::string link = call.fields.RequiredText("link");
    Session session;
    m_database.Atomically([&] {
        if (!m_links.RedeemSignIn(email, link)) {
            throw SpentLink();
        }
        m_links.RecognizeOwner(email, call.client);
        const std::optional<User> user = Find(email);
        if (!user) {
            session = Open(Insert(email, "", true));
            return;
        }
        // Anyone can set a password on an address that is not theirs; it must not outlast the owner's arrival.
        const std::optional<User> caller = FindCaller(call);
        // A caller already signed in to this same account keeps its password and sessions when it
        // verifies the address. For anyone else, an unverified account loses its password,
        // sessions and custom tokens. This has to come before Open, since ReplacePassword would
        // delete the new session too.
        if (!user->verified && (!caller || caller->id != user->id)) {
            ReplacePassword(user->id, "");
        }
        m_database.Run("UPDATE users SET verified = 1 WHERE id = ?", {user->id});
        session = Open({user->id, email, true});
    });
    return session;
}

Session Accounts::SignInWithPassword(const Call& call) {
    return Open(CheckPassword(call));
}

Session Accounts::SignInWithCustomToken(const Call& call) {
    // Looking the token up and using it up are one statement, so a second call with the same token
    // finds no row. With a lifetime of 300 seconds, a token issued at 1000 expires at 1300: it
    // works at 1299 and is refused at 1300.
    const auto row =
        m_database.First("DELETE FROM custom_tokens WHERE token_hash = ? AND expires > ? RETURNING user_id",
                         {HashToken(call.fields.Text("token")), m_clock()});
    // The user is read afresh, so a token whose account no longer exists is refused like an
    // unknown one.
    const auto user = row ? Select("SELECT id, email, verified FROM users WHERE id = ?", {row->Text(0)}) : std::nullopt;
    if (!user) {
        throw Refusal(401, "ERROR_INVALID_CUSTOM_TOKEN", "The token is wrong, has expired or was used before.");
    }
    return Open(*user);
}

Session Accounts::CreateWithPassword(const Call& call) {
    const std::string email = call.fields.Email();
    const std::string password = call.fields.Text("password");
    // Checked before a slow place is taken or an attempt is counted, so a password that is too
    // short costs neither.
    RequireStrong(password);
    return m_slowWork.Run(call.client, [&] {
        m_limiter.Spend(kPasswordsFromClient, m_limits.passwordsFromClient, call.client);
        // Hashed ahead of the Atomically block, so that the database is not held up for the length
        // of the slow work.
        const std::string hash = m_slowWork.Hash(call.client, [&] { return HashPassword(password); });

        Session session;
        m_database.Atomically([&] {
            // Looked up in the same block as the insert, because another call may have created the
            // account while this one was hashing.
            if (Find(email)) {
                throw Refusal(409, "ERROR_EMAIL_ALREADY_IN_USE", "The address already has an account.");
            }
            session = Open(Insert(email, hash, false));
        });
        return session;
    });
}

void Accounts::SignOut(const Call& call) {
    // Ends this one session; the user's others go on. A token that matches no session deletes
    // nothing, and the call still succeeds.
    m_database.Run("DELETE FROM sessions WHERE token_hash = ?", {HashToken(call.sessionToken)});
}

std::string Accounts::IssueCustomToken(const Call& call) {
    const User user = CheckPassword(call);
    const std::string token = NewToken();
    // Clears the expired tokens of all users, since SignInWithCustomToken deletes only those that
    // are still valid.
    m_database.Run("DELETE FROM custom_tokens WHERE expires <= ?", {m_clock()});
    m_database.Run("INSERT INTO custom_tokens VALUES (?, ?, ?)",
                   {HashToken(token), user.id, m_clock() + kCustomTokenSeconds});
    return token;
}

void Accounts::ResetPassword(const std::string& token, const std::string& typedPassword, const std::string& client) {
    // The length rule applies to the text as typed, while what gets hashed below is the result of
    // PasswordAsSent.
    RequireStrong(typedPassword);
    // Taken before the token is used up, so that a busy server leaves the link working.
    m_slowWork.Run(client, [&] {
        const std::optional<std::string> email = m_links.RedeemReset(token);
        const std::optional<User> user = email ? Find(*email) : std::nullopt;
        if (!user) {
            throw SpentLink();
        }
        ReplacePassword(user->id, m_slowWork.Hash(client, [&] {
            return HashPassword(PasswordAsSent(user->email, typedPassword));
        }));
        // Guesses at the old password tell nothing of the new one.
        m_limiter.Forgive(kPasswordsForAddress, user->email);
        m_limiter.Forgive(kWrongPasswordsForAddressDaily, user->email);
    });
}

// SignInWithLink creates an account where there is none, so a sign-in link mailed earlier could
// bring the deleted account back if it were not revoked here.
void Accounts::Delete(const User& user) {
    m_database.Atomically([&] {
        m_database.Run("DELETE FROM users WHERE id = ?", {user.id});
        m_database.Run("DELETE FROM user_properties WHERE value = ?", {user.email});
        m_links.Revoke(user.email, MailKind::SignIn);
        m_links.Revoke(user.email, MailKind::PasswordReset);
        m_links.ForgetOwner(user.email);
    });
}

std::optional<User> Accounts::Find(const std::string& email) {
    return Select("SELECT id, email, verified FROM users WHERE email = ?", {email});
}

std::optional<User> Accounts::FindCaller(const Call& call) {
    return Select("SELECT id, email, verified FROM users JOIN sessions ON user_id = id WHERE token_hash = ?",
                  {HashToken(call.sessionToken)});
}

User Accounts::Caller(const Call& call) {
    const std::optional<User> user = FindCaller(call);
    if (!user) {
        throw Refusal(401, "ERROR_INVALID_USER_TOKEN", "The caller is not signed in.");
    }
    return *user;
}

// Reads columns by position, so each query passed in must select id, email and verified in that
// order.
std::optional<User> Accounts::Select(const char* sql, Database::Values values) {
    const auto row = m_database.First(sql, values);
    return row ? std::optional(User{row->Text(0), row->Text(1), row->Int(2) != 0}) : std::nullopt;
}

User Accounts::Insert(const std::string& email, const std::string& passwordHash, bool verified) {
    const User user{RandomHex(kUserIdBytes), email, verified};
    m_database.Run("INSERT INTO users VALUES (?, ?, ?, ?, ?)",
                   {user.id, email, std::int64_t{verified}, passwordHash, m_clock()});
    return user;
}

// Reads the fields before it asks for a slow place, so a badly formed address is refused without
// taking one.
User Accounts::CheckPassword(const Call& call) {
    const std::string email = call.fields.Email();
    const std::string password = call.fields.Text("password");
    return m_slowWork.Run(call.client, [&] { return CheckPassword(call, email, password); });
}

User Accounts::CheckPassword(const Call& call, const std::string& email, const std::string& password) {
    // Spent outside the block below, so the client's attempt stays counted even when a limit on
    // the address refuses the call.
    m_limiter.Spend(kPasswordsFromClient, m_limits.passwordsFromClient, call.client);
    // Counted before the slow check, so that guesses sent together cannot all slip under a limit.
    m_database.Atomically([&] {
        m_limiter.Spend(kPasswordsForAddress, m_limits.passwordsForAddress, email);
        m_limiter.Spend(kWrongPasswordsForAddressDaily, m_limits.passwordsForAddressDaily, email);
    });

    const auto row = m_database.First("SELECT id, verified, password_hash FROM users WHERE email = ?", {email});
    if (!row) {
        // The limits are already spent by now, so trying out which addresses have accounts uses up
        // attempts as well.
        throw Refusal(404, "ERROR_USER_NOT_FOUND", "The address has no account.");
    }
    if (!m_slowWork.Hash(call.client, [&] { return PasswordMatches(password, row->Text(2)); })) {
        throw Refusal(401, "ERROR_WRONG_PASSWORD", "The password is wrong.");
    }
    // A game that starts signed out sends the password it keeps; the right one must not use up the day's guesses.
    m_limiter.Forgive(kPasswordsForAddress, email);
    m_limiter.Refund(kWrongPasswordsForAddressDaily, email);
    const bool verified = row->Int(1) != 0;
    // Anyone can set a password on an address that nobody has verified.
    if (verified) {
        m_links.RecognizeOwner(email, call.client);
    }
    return {row->Text(0), email, verified};
}

// Ends everything that was gained with the old password: sessions and unused custom tokens go with
// it. A caller that wants a session afterwards has to open it after this returns.
void Accounts::ReplacePassword(const std::string& userId, const std::string& passwordHash) {
    m_database.Atomically([&] {
        m_database.Run("UPDATE users SET password_hash = ? WHERE id = ?", {passwordHash, userId});
        m_database.Run("DELETE FROM sessions WHERE user_id = ?", {userId});
        m_database.Run("DELETE FROM custom_tokens WHERE user_id = ?", {userId});
    });
}

Session Accounts::Open(const User& user) {
    const Session session{user, NewToken()};
    m_database.Atomically([&] {
        // The insert comes before the trimming so that the new session counts among those kept. A
        // user with 20 sessions has 21 for a moment, and the delete then removes the one with the
        // lowest rowid, which stands for the oldest.
        m_database.Run("INSERT INTO sessions VALUES (?, ?, ?)", {HashToken(session.token), user.id, m_clock()});
        m_database.Run(
            "DELETE FROM sessions WHERE user_id = ? AND rowid NOT IN "
            "(SELECT rowid FROM sessions WHERE user_id = ? ORDER BY rowid DESC LIMIT ?)",
            {user.id, user.id, kSessionsPerUser});
    });
    // The plain token exists only in this result; the database cannot give it back later.
    return session;
}

}  // namespace vmag::server
