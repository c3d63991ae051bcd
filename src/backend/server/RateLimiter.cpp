#include "backend/server/RateLimiter.h"

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Secrets.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

// Hashed, so that the table keeps no address after its account is gone.
std::string Key(const RateLimit& limit, std::string_view subject) {
    return HashToken(fmt::format("{} {}", limit.name, subject));
}

}  // namespace

void RateLimiter::Spend(const RateLimit& limit, std::string_view subject) {
    const std::string key = Key(limit, subject);
    const std::int64_t now = m_clock();
    m_database.Atomically([&] {
        m_database.Run("DELETE FROM attempts WHERE expires <= ?", {now});
        if (m_database.First("SELECT count(*) FROM attempts WHERE subject_hash = ?", {key})->Int(0) >= limit.attempts) {
            throw Refusal::TooManyAttempts();
        }
        m_database.Run("INSERT INTO attempts VALUES (?, ?)", {key, now + limit.windowSeconds});
    });
}

void RateLimiter::Forgive(const RateLimit& limit, std::string_view subject) {
    m_database.Run("DELETE FROM attempts WHERE subject_hash = ?", {Key(limit, subject)});
}

}  // namespace vmag::server
