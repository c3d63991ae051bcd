/*
 * Gathers what the analytics service raises and posts it to the back end, one batch at a time.
 * Events stay in the queue until their batch is settled, while properties move into the batch and
 * come back if no answer arrives. Advance limits how often SendBatch runs, and SendBatch settles a
 * finished batch before it builds the next.
 */
#include "backend/client/AnalyticsUploader.h"

#include <fmt/core.h>

#include "backend/client/Cipher.h"
#include "backend/client/Connection.h"
#include "backend/client/Json.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace vmag {
namespace {

constexpr size_t kBatchEvents = 100;
constexpr size_t kMaxWaitingEvents = 10'000;

}  // namespace

AnalyticsUploader::AnalyticsUploader(const Connection& connection, std::string installId)
    : m_connection(connection), m_installId(std::move(installId)), m_runId(Cipher::RandomId()) {
    AnalyticsService::Logged.Subscribe(this, [this](const AnalyticsEvent& event) {
        // When the queue is full, new events are dropped and the waiting ones stay, which bounds
        // the memory used in a long outage.
        if (m_events.size() < kMaxWaitingEvents) m_events.push_back(event);
    });
    AnalyticsService::UserPropertySet.Subscribe(
        this, [this](const std::string& name, const std::string& value) { m_properties[name] = value; });
    AnalyticsService::UserIdSet.Subscribe(this, [this](const std::string& id) { m_userId = id; });
}

void AnalyticsUploader::Advance() {
    if (Clock::PreciseRealTime() < m_nextBatchTime) return;
    m_nextBatchTime = Clock::PreciseRealTime() + kIntervalSeconds;
    SendBatch();
}

void AnalyticsUploader::SendBatch() {
    if (m_batch && m_batch->reply.IsDone()) SettleBatch();
    // Properties alone are enough for a batch, which then has an empty list of events.
    if (m_batch || (m_events.empty() && m_properties.empty())) return;

    // With 250 events waiting, three batches take 100, 100 and 50.
    const size_t count = std::min(m_events.size(), kBatchEvents);
    Json events = Json::array();
    for (size_t i = 0; i < count; ++i) {
        // Numbers run on from the events already settled: after a first batch of 100, the next
        // begins at 100. Without an answer neither the queue's front nor m_eventsDone moves, so an
        // event sent again keeps its id.
        events.push_back({{"id", fmt::format("{}-{}", m_runId, m_eventsDone + i)},
                          {"name", m_events[i].name},
                          {"parameters", ToObject(m_events[i].parameters)}});
    }
    const Json body = {
        {"install", m_installId}, {"userId", m_userId}, {"properties", m_properties}, {"events", events}};
    // Empties m_properties, so values set while the batch is under way gather for the next one.
    m_batch = Batch{m_connection.Post("/analytics", Serialize(body)), count, std::exchange(m_properties, {})};
}

void AnalyticsUploader::SettleBatch() {
    Batch batch = *std::exchange(m_batch, std::nullopt);
    if (!batch.reply.Succeeded()) {
        const std::string refusal = BackendError::NameOf(batch.reply.Error());
        if (refusal == BackendError::kNoAnswer) {
            // merge leaves keys that are already present alone, so a value set in the meantime
            // wins over the older one from the batch.
            m_properties.merge(batch.properties);
            return;
        }
        // A batch that the server has turned down, for its size or past a limit, would be turned down again.
        Log::Warning("The back end turned down {} analytics events ({}); they are dropped", batch.eventCount, refusal);
    }
    // Reached after success and after a refusal. New events only joined at the back, so the first
    // eventCount are still those of this batch.
    m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(batch.eventCount));
    m_eventsDone += batch.eventCount;
}

}  // namespace vmag
