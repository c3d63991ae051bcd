#pragma once

#include "backend/server/Database.h"
#include "backend/server/Mail.h"
#include "backend/server/ServerSettings.h"

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace vmag::server {

class ConnectionThreads;
class Outbox;
class Routes;
class SlowWork;

// What the operator should hear at start about settings that let the network reach the server: how a proxy in front
// must be named, and what the server cannot know of itself. Empty when there is nothing to say.
std::vector<std::string> StartWarnings(const ServerSettings& settings);

class PortUnavailable : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A running back end. It serves on threads of its own from construction to destruction.
class Server {
public:
    // Throws PortUnavailable when it cannot listen, std::invalid_argument for an empty host or a public URL that
    // names no server or has a path, and std::runtime_error when it cannot open its files.
    explicit Server(ServerSettings settings);
    ~Server();

    int Port() const { return m_settings.port; }
    const std::string& Url() const { return m_settings.publicUrl; }

    // The outbox's mail that is neither used nor expired, oldest first. Cheap, and safe from any thread.
    std::vector<Mail> PendingMail() const;

private:
    void Bind();
    // Reads the whole database for damage while the server answers, and tells `onChecked` how it went.
    void CheckWhileServing();

    ServerSettings m_settings;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Outbox> m_outbox;  // exactly one of these two is set
    std::unique_ptr<MailTransport> m_smtp;
    std::unique_ptr<ConnectionThreads> m_threads;
    std::unique_ptr<SlowWork> m_slowWork;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<Routes> m_routes;
    std::thread m_listener;
    std::unique_ptr<Database::WholeCheck> m_check;
    std::thread m_checking;
};

}  // namespace vmag::server
