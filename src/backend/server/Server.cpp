#include "backend/server/Server.h"

#include "backend/server/ConnectionThreads.h"
#include "backend/server/Database.h"
#include "backend/server/NetworkAddress.h"
#include "backend/server/Outbox.h"
#include "backend/server/Routes.h"
#include "backend/server/SlowWork.h"
#include "backend/server/SmtpTransport.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace vmag::server {
namespace {

// Those that answer everyone; the slow calls have threads of their own besides.
constexpr std::size_t kWorkerThreads = 8;
constexpr time_t kSilentClientSeconds = 2;

// Hands each connection to the server's threads, which httplib takes to be its own.
class LentThreads : public httplib::TaskQueue {
public:
    // httplib deletes the queue it is given when its loop ends, so this holds a reference and the
    // threads stay with the Server.
    explicit LentThreads(ConnectionThreads& threads) : m_threads(threads) {}

    void enqueue(std::function<void()> task) override { m_threads.Run(std::move(task)); }
    void shutdown() override { m_threads.Stop(); }

private:
    ConnectionThreads& m_threads;
};

// Refuses, before any file is opened, settings that name no place to listen or no address for the links.
ServerSettings Checked(ServerSettings settings) {
    if (settings.host.empty()) {
        throw std::invalid_argument(
            "--host names no address: give 127.0.0.1 to listen on loopback, or 0.0.0.0 or :: to listen on every "
            "address");
    }
    // An empty URL passes here, since Bind fills it in once the port is known.
    if (!settings.publicUrl.empty() && !ServerNames::IsServerUrl(settings.publicUrl)) {
        throw std::invalid_argument(fmt::format(
            "--public-url must be http://host or https://host, with a port if need be and with no path, since the "
            "server answers at the root of that address, where its links lead; not \"{}\"",
            settings.publicUrl));
    }
    return settings;
}

// Counts a million bytes to the megabyte, so 2,500,000 bytes give 2.5. The error_code form keeps a
// file that cannot be read from throwing on the check's thread, where nothing would catch it.
double SizeInMegabytes(const std::string& file) {
    std::error_code missing;
    return static_cast<double>(std::filesystem::file_size(file, missing)) / 1e6;
}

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
    const std::string& host = settings.host;
    if (settings.clientHeader.empty()) {
        warnings.push_back(fmt::format(
            "Listening on {} beyond loopback with no --client-header. Facing the network alone, a few slow or idle "
            "connections hold all {} of the server's threads and stop every answer; behind a proxy, every player "
            "counts as the proxy's address and all share one client's limits. Put a buffering proxy in front "
            "(docs/backend.md shows one) and name the header in which it writes the player's address with "
            "--client-header.",
            host, kWorkerThreads));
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

// The database opens with the short Shape check only when somebody listens for the later one and
// there is a file to read; one kept in memory is checked whole here. The function given to
// SlowWork uses m_threads, which is declared and built before it.
Server::Server(ServerSettings settings)
    : m_settings(Checked(std::move(settings))),
      m_database(
          std::make_unique<Database>(m_settings.databaseFile, m_settings.onChecked && !m_settings.databaseFile.empty()
                                                                  ? Database::StartCheck::Shape
                                                                  : Database::StartCheck::Whole)),
      m_threads(std::make_unique<ConnectionThreads>(kWorkerThreads)),
      m_slowWork(std::make_unique<SlowWork>([this](int change) { return m_threads->SlowCalls(change); })),
      m_http(std::make_unique<httplib::Server>()) {
    // Exactly one transport is made, and both PendingMail and the choice handed to Routes rest on
    // that.
    if (m_settings.smtp.url.empty()) {
        m_outbox = std::make_unique<Outbox>(m_settings.outboxFolder, m_settings.clock);
    } else {
        m_smtp = std::make_unique<SmtpTransport>(m_settings.smtp);
    }
    // Comes before Routes is built, because it writes the real port and the public URL into
    // m_settings.
    Bind();
    m_routes = std::make_unique<Routes>(*m_http, m_settings, *m_database, *m_slowWork, m_smtp ? *m_smtp : *m_outbox);

    // One request a connection: an idle one would hold a worker, and hold up the server's end.
    m_http->set_keep_alive_max_count(1);
    m_http->set_keep_alive_timeout(kSilentClientSeconds);
    // httplib calls this as its loop begins and owns what it returns, so a new adapter is made for
    // it while m_threads stays.
    m_http->new_task_queue = [this] { return new LentThreads(*m_threads); };
    m_listener = std::thread([this] { m_http->listen_after_bind(); });
    // Stopping does nothing until the listener runs.
    while (!m_http->is_running()) {
        std::this_thread::yield();
    }
    if (m_settings.onChecked && !m_settings.databaseFile.empty()) CheckWhileServing();
}

// Stop comes before the join so that the check need not read to the end of the file. m_checking is
// joinable only if its thread was started. Stopping httplib makes listen_after_bind return, which
// lets the listener be joined.
Server::~Server() {
    if (m_check) m_check->Stop();
    if (m_checking.joinable()) m_checking.join();
    m_http->stop();
    m_listener.join();
}

// Runs as the constructor's last step. The lambda works on the new thread, so `onChecked` is
// called there, except when the thread cannot be started: then the constructing thread reports it.
void Server::CheckWhileServing() {
    const auto check = [this] {
        const auto began = std::chrono::steady_clock::now();
        const std::optional<std::string> verdict = m_check->Run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        // No verdict means that there is nothing to report, so `onChecked` is not called.
        if (!verdict) return;
        if (*verdict == "ok") {
            m_settings.onChecked(
                fmt::format("{} passed its check for damage, {:.1f} MB in {:.1f} s", m_settings.databaseFile,
                            SizeInMegabytes(m_settings.databaseFile), took.count()),
                false);
        } else {
            m_settings.onChecked(fmt::format("{} did not pass its check for damage: {}. The calls that reach the "
                                             "damage fail, and the others are answered. Stop the server and put back "
                                             "a copy of the file, or move it and what begins with its name aside to "
                                             "begin a new database with no accounts",
                                             m_settings.databaseFile, *verdict),
                                 true);
        }
    };
    // Made before the thread, which uses it at once.
    m_check = std::make_unique<Database::WholeCheck>(m_settings.databaseFile);
    // The listener already runs here. An exception that left the constructor would destroy
    // m_listener while it is joinable, which ends the program, so a refused thread is reported
    // instead.
    try {
        m_checking = std::thread(check);
    } catch (const std::system_error& refused) {
        m_settings.onChecked(fmt::format("{} is not checked for damage: {}", m_settings.databaseFile, refused.what()),
                             true);
    }
}

// With SMTP there is no outbox, and the list is empty.
std::vector<Mail> Server::PendingMail() const {
    return m_outbox ? m_outbox->Pending() : std::vector<Mail>();
}

// Takes the port and settles the address in m_settings, or throws PortUnavailable.
void Server::Bind() {
    // The library's default options would let a second server share the port.
    const auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    // httplib calls this for each socket it tries while binding, so `listening` ends up with the
    // last one, which is the one that was bound. It is shared because the callback stays in m_http
    // after Bind returns.
    m_http->set_socket_options([listening](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = socket;
    });
    m_http->set_tcp_nodelay(true);

    const std::string& host = m_settings.host;
    const int wanted = m_settings.port;
    // Both ways end in a port or -1: 0 becomes the port that the system picked, while 8080 stays
    // 8080 or becomes -1 when it cannot be bound. The error below names `wanted`, as
    // m_settings.port has been overwritten by then.
    m_settings.port = wanted == 0 ? m_http->bind_to_any_port(host) : m_http->bind_to_port(host, wanted) ? wanted : -1;
    if (m_settings.port < 0) {
        throw PortUnavailable(fmt::format("cannot listen on {}:{}", host, wanted));
    }
    // The library queues five connections, fewer than a starting game opens at once.
    listen(*listening, SOMAXCONN);

    // Uses the port that was bound, so a wanted port of 0 does not end up in the URL.
    if (m_settings.publicUrl.empty()) {
        m_settings.publicUrl = DefaultUrl(host, m_settings.port);
    }
    while (m_settings.publicUrl.ends_with('/')) {
        m_settings.publicUrl.pop_back();
    }
}

}  // namespace vmag::server
