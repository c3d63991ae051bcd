#include "backend/server/RateLimiter.h"

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Secrets.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

constexpr std::int64_t kStepsPerWindow = 100;

// Hashed, so that the table keeps no address after its account is gone.
std::string Key(const char* what, std::string_view subject) {
    return HashToken(fmt::format("{} {}", what, subject));
}

}  // namespace

void RateLimiter::Spend(const char* what, const RateLimit& limit, std::string_view subject, std::int64_t amount) {
    const std::string key = Key(what, subject);
    const std::int64_t now = m_clock();
    // Rounded up to a hundredth of the window, so that a busy subject has at most a hundred rows to add up; the
    // window grows by as much at most.
    const std::int64_t step = std::max<std::int64_t>(limit.seconds / kStepsPerWindow, 1);
    const std::int64_t expires = (now + limit.seconds + step - 1) / step * step;
    m_database.Atomically([&] {
        RequireRoom(key, limit, amount, now);
        if (amount > 0 &&
            m_database
                .Run("UPDATE attempts SET amount = amount + ? WHERE subject_hash = ? AND expires = ? RETURNING 1",
                     {amount, key, expires})
                .empty()) {
            // Rare enough, once rows are shared, to clear out what has expired.
            m_database.Run("DELETE FROM attempts WHERE expires <= ?", {now});
            m_database.Run("INSERT INTO attempts VALUES (?, ?, ?)", {key, expires, amount});
        }
    });
}

void RateLimiter::Check(const char* what, const RateLimit& limit, std::string_view subject) {
    RequireRoom(Key(what, subject), limit, 1, m_clock());
}

void RateLimiter::Refund(const char* what, std::string_view subject) {
    m_database.Run(
        "UPDATE attempts SET amount = amount - 1 WHERE rowid = (SELECT rowid FROM attempts WHERE subject_hash = ? AND "
        "expires > ? AND amount > 0 ORDER BY expires DESC LIMIT 1)",
        {Key(what, subject), m_clock()});
}

void RateLimiter::Forgive(const char* what, std::string_view subject) {
    m_database.Run("DELETE FROM attempts WHERE subject_hash = ?", {Key(what, subject)});
}

void RateLimiter::RequireRoom(const std::string& key, const RateLimit& limit, std::int64_t amount, std::int64_t now) {
    std::int64_t used =
        m_database
            .First("SELECT coalesce(sum(amount), 0) FROM attempts WHERE subject_hash = ? AND expires > ?", {key, now})
            ->Int(0);
    if (used + amount <= limit.count) {
        return;
    }
    const auto spent = m_database.Run(
        "SELECT amount, expires FROM attempts WHERE subject_hash = ? AND expires > ? ORDER BY expires", {key, now});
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
