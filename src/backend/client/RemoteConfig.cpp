/*
 * Fetches texts from the server and holds them aside until Activate makes them current and stores
 * them, so a reply that arrives in mid-run does not change what Get returns.
 */
#include "backend/client/RemoteConfig.h"

#include "backend/client/Connection.h"
#include "backend/client/Json.h"

namespace vmag {
namespace {

// Short, because a new player's first screen waits for it.
constexpr float kFetchTimeoutSeconds = 5;

}  // namespace

// m_fetched starts as the stored values, so that Activate without a successful fetch loses
// nothing.
RemoteConfig::RemoteConfig(const Connection& connection, std::string file)
    : m_connection(connection), m_store(std::move(file)), m_active(m_store.All()), m_fetched(m_active) {}

Task<> RemoteConfig::Fetch() {
    m_status = FetchStatus::Pending;
    return m_connection.Post("/config", "{}", "", kFetchTimeoutSeconds).Then(this, [this](const auto& reply) {
        // A failed request gives a null value and bad JSON a discarded one. Neither is an object,
        // so one test catches both, and the earlier values and fetch time stay.
        const Json values = reply.Succeeded() ? Json::parse(reply.Result(), nullptr, false) : Json();
        m_status = values.is_object() ? FetchStatus::Success : FetchStatus::Failure;
        if (m_status == FetchStatus::Failure) return;
        m_fetched = TextMembers(values);
        m_fetchTime = std::time(nullptr);
    });
}

void RemoteConfig::Activate() {
    m_active = m_fetched;
    m_store.Replace(m_active);
}

RemoteConfig::Entry RemoteConfig::Get(const std::string& key) const {
    const auto found = m_active.find(key);
    return found != m_active.end() ? Entry{found->second, Source::Remote} : Entry{};
}

}  // namespace vmag
