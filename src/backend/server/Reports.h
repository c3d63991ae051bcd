#pragma once

#include "backend/server/ServerSettings.h"

#include <string>

namespace vmag::server {

class Database;
class RateLimiter;
struct Call;

// Stores what the games send in: analytics, error reports, feedback and push tokens.
class Reports {
public:
    Reports(Database& database, RateLimiter& limiter, Clock clock)
        : m_database(database), m_limiter(limiter), m_clock(std::move(clock)) {}

    // {"install", "userId", "properties": {name: text}, "events": [{"id", "name", "parameters": {name: value}}]}
    // An event whose id is already stored is ignored, so a batch may be sent again.
    void StoreAnalytics(const Call& call);
    // {"userId", "fatal", "type", "message"}
    void StoreError(const Call& call);
    // `userId` is empty for a player who is not signed in.
    void StoreFeedback(const Call& call, const std::string& userId);
    void StorePushToken(const Call& call);

private:
    Database& m_database;
    RateLimiter& m_limiter;
    Clock m_clock;
};

}  // namespace vmag::server
