#include "backend/server/RateLimiter.h"

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Secrets.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

// Hashed, so that the table keeps no address after its account is gone.
std::string Key(const char* what, std::string_view subject) {
    return HashToken(fmt::format("{} {}", what, subject));
}

}  // namespace

void RateLimiter::Spend(const char* what, const RateLimit& limit, std::string_view subject, std::int64_t amount) {
    const std::string key = Key(what, subject);
    const std::int64_t now = m_clock();
    m_database.Atomically([&] {
        RequireRoom(key, limit, amount, now);
        if (amount > 0) {
            m_database.Run("INSERT INTO attempts VALUES (?, ?, ?)", {key, now + limit.seconds, amount});
        }
    });
}

void RateLimiter::Check(const char* what, const RateLimit& limit, std::string_view subject) {
    const std::string key = Key(what, subject);
    m_database.Atomically([&] { RequireRoom(key, limit, 1, m_clock()); });
}

void RateLimiter::Forgive(const char* what, std::string_view subject) {
    m_database.Run("DELETE FROM attempts WHERE subject_hash = ?", {Key(what, subject)});
}

void RateLimiter::RequireRoom(const std::string& key, const RateLimit& limit, std::int64_t amount, std::int64_t now) {
    m_database.Run("DELETE FROM attempts WHERE expires <= ?", {now});
    const auto spent =
        m_database.Run("SELECT amount, expires FROM attempts WHERE subject_hash = ? ORDER BY expires", {key});
    std::int64_t used = 0;
    for (const Database::Row& row : spent) {
        used += row.Int(0);
    }
    if (used + amount <= limit.count) {
        return;
    }
    // The wait until enough of what was spent has expired; more than the limit never fits.
    std::int64_t wait = limit.seconds;
    for (const Database::Row& row : spent) {
        used -= row.Int(0);
        if (amount <= limit.count && used + amount <= limit.count) {
            wait = row.Int(1) - now;
            break;
        }
    }
    throw Refusal::TooManyAttempts(std::max<std::int64_t>(wait, 1));
}

}  // namespace vmag::server
