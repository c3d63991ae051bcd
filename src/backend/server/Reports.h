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
    // The oldest events make way past this many, so that a game's own database stays small.
    static constexpr std::int64_t kEventsKept = 200'000;

    Reports(const ServerSettings& settings, Database& database, RateLimiter& limiter)
        : m_limits(settings.limits), m_database(database), m_limiter(limiter), m_clock(settings.clock) {}

    // {"install", "userId", "properties": {name: text}, "events": [{"id", "name", "parameters": {name: value}}]}
    // An event whose id is already stored is ignored, so a batch may be sent again. A batch that would take the
    // client past its share of the stored events, or of installs, is refused whole.
    void StoreAnalytics(const Call& call);
    // {"userId", "fatal", "type", "message"}
    void StoreError(const Call& call);
    // `userId` is empty for a player who is not signed in.
    void StoreFeedback(const Call& call, const std::string& userId);
    void StorePushToken(const Call& call);

private:
    void StoreProperties(const Call& call, const std::string& install);

    const ServerLimits& m_limits;
    Database& m_database;
    RateLimiter& m_limiter;
    Clock m_clock;
};

}  // namespace vmag::server
