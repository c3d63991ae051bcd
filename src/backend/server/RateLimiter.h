#pragma once

#include "backend/server/ServerSettings.h"

#include <string_view>

namespace vmag::server {

class Database;

// Counts what each subject (an address, a client) does, in the database, so that a restart forgives nothing. `what`
// names the thing counted, so that one subject has a count for each.
class RateLimiter {
public:
    RateLimiter(Database& database, Clock clock) : m_database(database), m_clock(std::move(clock)) {}

    // Counts `amount` more, or throws a Refusal that says when to try again if that would pass the limit.
    void Spend(const char* what, const RateLimit& limit, std::string_view subject, std::int64_t amount = 1);
    // Throws as Spend of one would, and counts nothing.
    void Check(const char* what, const RateLimit& limit, std::string_view subject);
    // Takes back one that Spend counted, for an attempt that turned out to be the owner's or was never made.
    void Refund(const char* what, std::string_view subject);
    void Forgive(const char* what, std::string_view subject);

private:
    void RequireRoom(const std::string& key, const RateLimit& limit, std::int64_t amount, std::int64_t now);

    Database& m_database;
    Clock m_clock;
};

}  // namespace vmag::server
