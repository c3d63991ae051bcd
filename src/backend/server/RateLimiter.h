#pragma once

#include "backend/server/ServerSettings.h"

#include <string_view>

namespace vmag::server {

class Database;

// How often one subject (an address, a client) may do one thing.
struct RateLimit {
    const char* name;
    int attempts;
    std::int64_t windowSeconds;
};

// Counts attempts in the database, so that a restart forgives nothing.
class RateLimiter {
public:
    RateLimiter(Database& database, Clock clock) : m_database(database), m_clock(std::move(clock)) {}

    // Counts one attempt, or throws a Refusal when the subject has used up its share.
    void Spend(const RateLimit& limit, std::string_view subject);
    void Forgive(const RateLimit& limit, std::string_view subject);

private:
    Database& m_database;
    Clock m_clock;
};

}  // namespace vmag::server
