#pragma once

#include <ctime>
#include <string>

#include "backend/client/PrivateStore.h"
#include "engine/core/Task.h"

namespace vmag {

class Connection;

// The values that the server sets for all players. The last activated ones are kept from run to run.
class RemoteConfig : public Entity {
public:
    enum class FetchStatus { Pending, Success, Failure };
    // Static is the empty text of a key that the server never gave.
    enum class Source { Static, Remote };

    struct Entry {
        std::string text;
        Source source = Source::Static;
    };

    RemoteConfig(const Connection& connection, std::string file);

    // Always asks the server. The task succeeds within a few seconds; LastFetchStatus says how it went.
    Task<> Fetch();
    // Makes the last fetched values the ones that Get reads.
    void Activate();
    Entry Get(const std::string& key) const;

    FetchStatus LastFetchStatus() const { return m_status; }
    std::time_t LastFetchTime() const { return m_fetchTime; }

private:
    const Connection& m_connection;
    PrivateStore m_store;
    PrivateStore::Values m_active;
    PrivateStore::Values m_fetched;
    FetchStatus m_status = FetchStatus::Pending;
    std::time_t m_fetchTime = 0;
};

}  // namespace vmag
