#pragma once

#include <deque>
#include <map>
#include <optional>

#include "backend/client/AnalyticsService.h"
#include "engine/core/Task.h"

namespace vmag {

class Connection;

// Delivers what the analytics service is told, in order and in batches, and keeps it through an outage.
class AnalyticsUploader : public Entity {
public:
    static constexpr float kIntervalSeconds = 2;

    AnalyticsUploader(const Connection& connection, std::string installId);

    // Called every frame.
    void Advance();
    // Starts sending what waits, unless a batch is under way.
    void SendBatch();

private:
    using Properties = std::map<std::string, std::string>;

    struct Batch {
        Task<std::string> reply;
        size_t eventCount;
        Properties properties;
    };

    void SettleBatch();

    const Connection& m_connection;
    const std::string m_installId;
    // With an event's number in the run, this lets the server ignore one that it gets twice.
    const std::string m_runId;
    std::string m_userId;
    std::deque<AnalyticsEvent> m_events;
    size_t m_eventsDone = 0;
    Properties m_properties;
    std::optional<Batch> m_batch;
    double m_nextBatchTime = 0;
};

}  // namespace vmag
