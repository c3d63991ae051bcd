#pragma once

#include "backend/server/Call.h"
#include "backend/server/ServerSettings.h"

#include <string>
#include <utility>
#include <vector>

namespace vmag::server {

class Database;
class RateLimiter;

// Stores what the games send in: analytics, error reports, feedback and push tokens.
class Reports {
public:
    // The oldest events make way past this many, or past ServerLimits::eventBytesKept, so that a game's own database
    // stays small.
    static constexpr std::int64_t kEventsKept = 200'000;
    // A batch lets go of as many of the oldest events as it brings and, once a second at most, this many more, when
    // the table is past its bounds: one that is far past them, as after an upgrade or a lower bound, comes under them
    // over many batches, and neither one batch nor the disk's work for many holds up the others for long.
    static constexpr std::int64_t kEventsTrimmedBeyond = 100;
    // A client's older push tokens make way past this many.
    static constexpr std::int64_t kPushTokensPerClient = 10;

    Reports(const ServerSettings& settings, Database& database, RateLimiter& limiter)
        : m_limits(settings.limits), m_database(database), m_limiter(limiter), m_clock(settings.clock) {}

    // {"install", "userId", "properties": {name: text}, "events": [{"id", "name", "parameters": {name: value}}]}
    // An event whose id is already stored is ignored, so a batch may be sent again, but it counts as a new one would.
    // A batch that would take the client past its share of events, bytes or installs is refused whole, and a refused
    // batch counts nothing.
    void StoreAnalytics(const Call& call);
    // {"userId", "fatal", "type", "message"}
    void StoreError(const Call& call);
    // `userId` is empty for a player who is not signed in.
    void StoreFeedback(const Call& call, const std::string& userId);
    void StorePushToken(const Call& call);

private:
    struct Event {
        std::string name;
        std::string parameters;  // as JSON
        std::string id;
    };

    // Refuses parameters past the limits, but cuts a long text short, as the game's own analytics do.
    Json ReadParameters(const Fields& event) const;
    void StoreProperties(const Call& call, const std::string& install,
                         const std::vector<std::pair<std::string, std::string>>& properties);
    // Lets go of at most `brought` of the oldest events, and kEventsTrimmedBeyond more once a second.
    void TrimEvents(std::int64_t brought);

    const ServerLimits& m_limits;
    Database& m_database;
    RateLimiter& m_limiter;
    Clock m_clock;
    std::int64_t m_trimmedBeyond = 0;  // the second in which a batch last let go of more than it brought
};

}  // namespace vmag::server
