#include "backend/server/Server.h"

#include "backend/server/Database.h"
#include "backend/server/NetworkAddress.h"
#include "backend/server/Outbox.h"
#include "backend/server/Routes.h"
#include "backend/server/SlowWork.h"
#include "backend/server/SmtpTransport.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <list>
#include <mutex>

namespace vmag::server {
namespace {

// Those that answer everyone; the slow calls have threads of their own besides.
constexpr std::size_t kWorkerThreads = 8;
constexpr std::size_t kThreads = kWorkerThreads + SlowWork::kCalls;
constexpr time_t kSilentClientSeconds = 2;

// Runs each connection on a thread: `kept` threads always, and while they are all busy, more up to `most`, which end
// once they have had nothing to do for a while. So the threads of the slow calls are there when they are needed, and
// are not kept idle.
class ConnectionThreads : public httplib::TaskQueue {
public:
    ConnectionThreads(std::size_t kept, std::size_t most) : m_most(most) {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < kept; ++i) {
            Start(true);
        }
    }

    void enqueue(std::function<void()> task) override {
        {
            const std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
            Reap();
            if (m_idle < m_tasks.size() && m_threads.size() < m_most) {
                Start(false);
            }
        }
        m_work.notify_one();
    }

    // Runs the tasks that are waiting, then ends every thread.
    void shutdown() override {
        std::unique_lock lock(m_mutex);
        m_stopping = true;
        m_work.notify_all();
        m_ended.wait(lock, [this] { return m_threads.empty(); });
        Reap();
    }

private:
    static constexpr std::chrono::seconds kIdleTime{5};

    using Threads = std::list<std::thread>;

    // With the lock held.
    void Start(bool kept) {
        const Threads::iterator self = m_threads.emplace(m_threads.end());
        *self = std::thread([this, self, kept] { Work(self, kept); });
    }

    void Work(Threads::iterator self, bool kept) {
        std::unique_lock lock(m_mutex);
        const auto hasWork = [this] { return m_stopping || !m_tasks.empty(); };
        for (;;) {
            ++m_idle;
            if (kept) {
                m_work.wait(lock, hasWork);
            } else {
                m_work.wait_for(lock, kIdleTime, hasWork);
            }
            --m_idle;
            if (m_tasks.empty()) {
                break;
            }
            const std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
        m_endedThreads.splice(m_endedThreads.end(), m_threads, self);
        m_ended.notify_all();
    }

    // Joins the threads that have ended, with the lock held.
    void Reap() {
        for (std::thread& thread : m_endedThreads) {
            thread.join();
        }
        m_endedThreads.clear();
    }

    const std::size_t m_most;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_ended;
    std::list<std::function<void()>> m_tasks;
    Threads m_threads;
    Threads m_endedThreads;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

std::string DefaultUrl(const std::string& host, int port) {
    const bool isIpv6 = host.find(':') != std::string::npos;
    return fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port);
}

}  // namespace

std::vector<std::string> StartWarnings(const ServerSettings& settings) {
    std::vector<std::string> warnings;
    if (IsLoopback(settings.host)) {
        return warnings;
    }
    const std::string host = settings.host.empty() ? "every address" : settings.host;
    if (settings.clientHeader.empty()) {
        warnings.push_back(fmt::format(
            "Listening on {} beyond loopback with no --client-header. Facing the network alone, a few slow or idle "
            "connections hold all {} of the server's threads and stop every answer; behind a proxy, every player "
            "counts as the proxy's address and all share one client's limits. Put a buffering proxy in front "
            "(docs/backend.md shows one) and name the header in which it writes the player's address with "
            "--client-header.",
            host, kThreads));
    } else {
        warnings.push_back(fmt::format(
            "Listening on {} beyond loopback, and counting each player by the address in {}, which anyone who "
            "reaches this port can write: a player who names another address in each request escapes every limit "
            "of a client, those on passwords and codes too. Let nothing but the proxy that writes {} reach the port, "
            "or run the proxy on this machine and listen on loopback.",
            host, settings.clientHeader, settings.clientHeader));
    }
    if (settings.publicUrl.empty() && IsWildcard(settings.host)) {
        warnings.push_back(fmt::format(
            "Listening on {} with no --public-url, so password-reset mail and what --online-dir publishes name the "
            "server as {}, which no player can reach. Name the address that players reach with --public-url.",
            host, DefaultUrl(settings.host, settings.port)));
    }
    return warnings;
}

Server::Server(ServerSettings settings)
    : m_settings(std::move(settings)),
      m_database(std::make_unique<Database>(m_settings.databaseFile)),
      m_http(std::make_unique<httplib::Server>()) {
    if (!m_settings.publicUrl.empty() && !ServerNames::IsServerUrl(m_settings.publicUrl)) {
        throw std::invalid_argument(
            fmt::format("--public-url must be http://host or https://host, with a port if need be, not \"{}\"",
                        m_settings.publicUrl));
    }
    if (m_settings.smtp.url.empty()) {
        m_outbox = std::make_unique<Outbox>(m_settings.outboxFolder, m_settings.clock);
    } else {
        m_smtp = std::make_unique<SmtpTransport>(m_settings.smtp);
    }
    Bind();
    m_routes = std::make_unique<Routes>(*m_http, m_settings, *m_database, m_smtp ? *m_smtp : *m_outbox);

    // One request a connection: an idle one would hold a worker, and hold up the server's end.
    m_http->set_keep_alive_max_count(1);
    m_http->set_keep_alive_timeout(kSilentClientSeconds);
    m_http->new_task_queue = [] { return new ConnectionThreads(kWorkerThreads, kThreads); };
    m_listener = std::thread([this] { m_http->listen_after_bind(); });
    // Stopping does nothing until the listener runs.
    while (!m_http->is_running()) {
        std::this_thread::yield();
    }
}

Server::~Server() {
    m_http->stop();
    m_listener.join();
}

std::vector<Mail> Server::PendingMail() const {
    return m_outbox ? m_outbox->Pending() : std::vector<Mail>();
}

void Server::Bind() {
    // The library's default options would let a second server share the port.
    const auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    m_http->set_socket_options([listening](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = socket;
    });
    m_http->set_tcp_nodelay(true);

    const std::string& host = m_settings.host;
    const int wanted = m_settings.port;
    m_settings.port = wanted == 0 ? m_http->bind_to_any_port(host) : m_http->bind_to_port(host, wanted) ? wanted : -1;
    if (m_settings.port < 0) {
        throw PortUnavailable(fmt::format("cannot listen on {}:{}", host, wanted));
    }
    // The library queues five connections, fewer than a starting game opens at once.
    listen(*listening, SOMAXCONN);

    if (m_settings.publicUrl.empty()) {
        m_settings.publicUrl = DefaultUrl(host, m_settings.port);
    }
    while (m_settings.publicUrl.ends_with('/')) {
        m_settings.publicUrl.pop_back();
    }
}

}  // namespace vmag::server
