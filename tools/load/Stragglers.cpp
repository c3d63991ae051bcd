#include "Stragglers.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace vmag::load {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kPollMilliseconds = 20;
constexpr std::size_t kFloodLineBytes = 60;
constexpr int kFloodLinesAChunk = 1000;
constexpr int kSecondsToWait = 60;
constexpr int kSecondsToConnect = 10;
constexpr double kSecondsToAnswer = 30;
// The body of a slow POST: as large as the proxy in front lets one be.
constexpr std::size_t kSlowBodyBytes = 256 * 1024;
constexpr int kKeptAlivePerAddress = 10;
// Threads that open the connections at the start, each TLS handshake costing a millisecond or so.
constexpr int kOpeners = 4;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

sockaddr_in AddressOf(const std::string& text, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, text.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error(fmt::format("{} is no IPv4 address", text));
    }
    return address;
}

void SetTimeout(int socket, int option, int seconds) {
    const timeval timeout{seconds, 0};
    setsockopt(socket, SOL_SOCKET, option, &timeout, sizeof timeout);
}

std::string TlsError() {
    const unsigned long error = ERR_get_error();
    return error == 0 ? std::strerror(errno) : ERR_reason_error_string(error);
}

// The status of an answer that starts "HTTP/1.x NNN", or 0.
int StatusOf(const std::string& answer) {
    const std::size_t space = answer.find(' ');
    return answer.starts_with("HTTP/") && space != std::string::npos ? std::atoi(answer.c_str() + space + 1) : 0;
}

// How long a whole answer in `text` is, once its headers have come; 0 until then. An answer without a length is taken
// as ending with its headers, which is all that /time's answer is missing then.
std::size_t WholeAnswerBytes(const std::string& text) {
    const std::size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    std::string head = text.substr(0, end);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t length = head.find("\r\ncontent-length:");
    const std::size_t body = length == std::string::npos ? 0 : std::strtoul(head.c_str() + length + 17, nullptr, 10);
    return end + 4 + body;
}

}  // namespace

Link::Link(const Endpoint& target, const std::string& source, SSL_CTX* tls) {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = AddressOf(target.address, target.port);
    const sockaddr_in from = AddressOf(source, 0);
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        connect(m_socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        const std::string reason = std::strerror(errno);
        if (m_socket >= 0) close(m_socket);
        throw std::runtime_error(
            fmt::format("cannot connect from {} to {}:{}: {}", source, target.address, target.port, reason));
    }
    if (target.tls) {
        SetTimeout(m_socket, SO_RCVTIMEO, kSecondsToConnect);
        SetTimeout(m_socket, SO_SNDTIMEO, kSecondsToConnect);
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, m_socket);
        if (SSL_connect(m_ssl) != 1) {
            const std::string reason = TlsError();
            SSL_free(m_ssl);
            close(m_socket);
            throw std::runtime_error(fmt::format("no TLS with {}:{}: {}", target.address, target.port, reason));
        }
    }
    fcntl(m_socket, F_SETFL, fcntl(m_socket, F_GETFL) | O_NONBLOCK);
}

Link::~Link() {
    if (m_ssl) SSL_free(m_ssl);
    close(m_socket);
}

bool Link::Send(std::string_view bytes, double waitSeconds) {
    const SteadyClock::time_point start = SteadyClock::now();
    while (!bytes.empty()) {
        bool full = false;
        if (m_ssl) {
            const int sent = SSL_write(m_ssl, bytes.data(), static_cast<int>(bytes.size()));
            if (sent > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
                continue;
            }
            const int error = SSL_get_error(m_ssl, sent);
            full = error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ;
        } else {
            const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
                continue;
            }
            full = sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        const double left = waitSeconds - SecondsSince(start);
        if (!full || left <= 0) return false;
        pollfd watched{m_socket, POLLOUT, 0};
        poll(&watched, 1, static_cast<int>(left * 1000) + 1);
    }
    return true;
}

bool Link::Wait(double seconds) const {
    if (m_ssl && SSL_pending(m_ssl) > 0) return true;
    pollfd watched{m_socket, POLLIN, 0};
    return poll(&watched, 1, static_cast<int>(seconds * 1000)) > 0;
}

bool Link::Read(std::string* into) {
    m_heard = false;
    char buffer[4096];
    for (;;) {
        if (m_ssl) {
            const int got = SSL_read(m_ssl, buffer, sizeof buffer);
            if (got > 0) {
                m_heard = true;
                if (into) into->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // A TLS 1.3 server sends its session tickets after the handshake, which are nothing to the caller.
            const int error = SSL_get_error(m_ssl, got);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return true;
            m_heard = true;
            return false;
        }
        const ssize_t got = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            m_heard = true;
            if (into) into->append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        m_heard = true;
        return false;
    }
}

std::shared_ptr<SSL_CTX> NewTlsClient() {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (!context) throw std::runtime_error("no TLS: " + TlsError());
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    // Thousands of connections at rest hold no buffers.
    SSL_CTX_set_mode(context, SSL_MODE_RELEASE_BUFFERS | SSL_MODE_ENABLE_PARTIAL_WRITE);
    return {context, SSL_CTX_free};
}

Opener::Opener(Open open) : m_open(std::move(open)) {
    for (int thread = 0; thread < kOpeners; ++thread) {
        m_threads.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
}

Opener::~Opener() {
    for (std::jthread& thread : m_threads) thread.request_stop();
    m_wanted.notify_all();
}

void Opener::Ask(std::size_t index) {
    {
        const std::scoped_lock locked(m_mutex);
        m_queue.push_back(index);
    }
    m_wanted.notify_one();
}

std::vector<std::pair<std::size_t, std::unique_ptr<Link>>> Opener::Collect() {
    const std::scoped_lock locked(m_mutex);
    return std::exchange(m_made, {});
}

void Opener::Work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::size_t index = 0;
        {
            std::unique_lock locked(m_mutex);
            if (!m_wanted.wait(locked, stop, [this] { return !m_queue.empty(); })) return;
            index = m_queue.front();
            m_queue.pop_front();
        }
        std::unique_ptr<Link> link;
        try {
            link = m_open(index);
        } catch (const std::exception&) {
        }
        if (!link) {
            ++m_failed;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            Ask(index);
            continue;
        }
        const std::scoped_lock locked(m_mutex);
        m_made.emplace_back(index, std::move(link));
    }
}

namespace {

// Waits until `opened` reaches `count`, for a minute at most.
void AwaitOpened(const std::atomic<std::size_t>& opened, std::size_t count) {
    const SteadyClock::time_point start = SteadyClock::now();
    while (opened.load() < count && SecondsSince(start) < kSecondsToWait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Fills `watched` with the sockets of the connections that are open.
template <typename Connections>
void Watch(const Connections& connections, std::vector<pollfd>& watched) {
    for (std::size_t i = 0; i < connections.size(); ++i) {
        const Link* link = connections[i].link.get();
        watched[i] = {link ? link->Socket() : -1, POLLIN, 0};
    }
}

}  // namespace

Stragglers::Stragglers(Endpoint target, Counts counts, double dripSeconds)
    : m_target(std::move(target)), m_tls(NewTlsClient()), m_dripSeconds(dripSeconds) {
    const std::string host = fmt::format("{}:{}", m_target.address, m_target.port);
    // A request whose last header never ends.
    m_slowHead = fmt::format("GET /time HTTP/1.1\r\nHost: {}\r\nX-Slow: ", host);
    m_bodyHead = fmt::format(
        "POST /functions/saveFeedback HTTP/1.1\r\nHost: {}\r\nContent-Type: application/json\r\n"
        "Content-Length: {}\r\n\r\n{{\"feedback\": \"",
        host, kSlowBodyBytes);

    const int total = counts.slow + counts.slowBodies + counts.idle;
    m_connections.resize(static_cast<std::size_t>(total));
    const int dripping = std::max(counts.slow + counts.slowBodies, 1);
    for (int number = 0; number < total; ++number) {
        Connection& connection = m_connections[static_cast<std::size_t>(number)];
        connection.kind = number < counts.slow ? kSlow : number < counts.slow + counts.slowBodies ? kSlowBody : kIdle;
        // Spread over the time between two drips, so that they arrive one by one.
        connection.nextDrip = dripSeconds * number / dripping;
    }
    m_opener = std::make_unique<Opener>([this](std::size_t index) { return OpenOne(index); });
    for (std::size_t index = 0; index < m_connections.size(); ++index) m_opener->Ask(index);
    m_thread = std::jthread([this](std::stop_token stop) { Drip(stop); });
    AwaitOpened(m_opened, m_connections.size());
}

Stragglers::~Stragglers() {
    m_thread.request_stop();
    m_thread.join();
    m_opener.reset();
}

std::unique_ptr<Link> Stragglers::OpenOne(std::size_t index) const {
    auto link = std::make_unique<Link>(m_target, "127.0.0.1", m_tls.get());
    if (m_connections[index].kind == kSlowBody && !link->Send(m_bodyHead, kSecondsToConnect)) return nullptr;
    return link;
}

void Stragglers::Reopen(std::size_t index) {
    Connection& connection = m_connections[index];
    connection.link.reset();
    connection.sent = 0;
    ++m_reopened;
    m_opener->Ask(index);
}

void Stragglers::Drip(std::stop_token stop) {
    const SteadyClock::time_point start = SteadyClock::now();
    std::vector<pollfd> watched(m_connections.size());
    while (!stop.stop_requested()) {
        const double now = SecondsSince(start);
        for (auto& [index, link] : m_opener->Collect()) {
            Connection& connection = m_connections[index];
            connection.link = std::move(link);
            // The headers of a slow body are sent whole as it is opened.
            connection.sent = connection.kind == kSlowBody ? m_bodyHead.size() : 0;
            connection.nextDrip = std::max(connection.nextDrip, now);
            ++m_opened;
        }
        Watch(m_connections, watched);
        m_openNow = static_cast<int>(
            std::count_if(watched.begin(), watched.end(), [](const pollfd& watch) { return watch.fd >= 0; }));
        poll(watched.data(), watched.size(), kPollMilliseconds);
        for (std::size_t i = 0; i < m_connections.size() && !stop.stop_requested(); ++i) {
            Connection& connection = m_connections[i];
            if (!connection.link) continue;
            // Anything heard, a refusal or the end, means the far end is done with this one.
            if (watched[i].revents != 0) {
                const bool open = connection.link->Read();
                if (!open || connection.link->Heard()) Reopen(i);
                continue;
            }
            if (connection.kind == kIdle || SecondsSince(start) < connection.nextDrip) continue;
            connection.nextDrip += m_dripSeconds;
            const bool headers = connection.kind == kSlow && connection.sent < m_slowHead.size();
            const char byte = headers ? m_slowHead[connection.sent] : 'a';
            if (connection.link->Send(std::string_view(&byte, 1))) {
                ++connection.sent;
            } else {
                Reopen(i);
            }
        }
    }
}

KeptAlive::KeptAlive(Endpoint target, int count, double everySeconds)
    : m_target(std::move(target)), m_tls(NewTlsClient()), m_everySeconds(everySeconds) {
    m_request = fmt::format("GET /time HTTP/1.1\r\nHost: {}:{}\r\n\r\n", m_target.address, m_target.port);
    m_connections.resize(static_cast<std::size_t>(count));
    for (int number = 0; number < count; ++number) {
        m_connections[static_cast<std::size_t>(number)].nextRequest = everySeconds * number / count;
    }
    m_opener = std::make_unique<Opener>([this](std::size_t index) {
        const std::size_t address = index / kKeptAlivePerAddress;
        const std::string source = fmt::format("127.200.{}.{}", address / 250, 1 + address % 250);
        return std::make_unique<Link>(m_target, source, m_tls.get());
    });
    for (std::size_t index = 0; index < m_connections.size(); ++index) m_opener->Ask(index);
    m_thread = std::jthread([this](std::stop_token stop) { Ask(stop); });
    AwaitOpened(m_opened, m_connections.size());
}

KeptAlive::~KeptAlive() {
    Finish();
}

KeptAlive::Outcome KeptAlive::Finish() {
    m_thread.request_stop();
    if (m_thread.joinable()) m_thread.join();
    if (m_opener) {
        m_outcome.unopened = m_opener->Failed();
        m_opener.reset();
    }
    return m_outcome;
}

void KeptAlive::Reopen(std::size_t index) {
    Connection& connection = m_connections[index];
    connection.link.reset();
    connection.answer.clear();
    connection.sentAt = -1;
    m_opener->Ask(index);
}

void KeptAlive::Ask(std::stop_token stop) {
    const SteadyClock::time_point start = SteadyClock::now();
    std::vector<pollfd> watched(m_connections.size());
    while (!stop.stop_requested()) {
        for (auto& [index, link] : m_opener->Collect()) {
            m_connections[index].link = std::move(link);
            ++m_opened;
        }
        Watch(m_connections, watched);
        poll(watched.data(), watched.size(), kPollMilliseconds);
        for (std::size_t i = 0; i < m_connections.size() && !stop.stop_requested(); ++i) {
            Connection& connection = m_connections[i];
            if (!connection.link) continue;
            const double now = SecondsSince(start);
            if (watched[i].revents != 0) {
                const bool waiting = connection.sentAt >= 0;
                const bool open = connection.link->Read(&connection.answer);
                const std::size_t whole = WholeAnswerBytes(connection.answer);
                if (waiting && whole > 0 && connection.answer.size() >= whole) {
                    if (StatusOf(connection.answer) == 200) {
                        m_outcome.milliseconds.push_back((now - connection.sentAt) * 1000);
                    } else {
                        ++m_outcome.failed;
                    }
                    connection.answer.erase(0, whole);
                    connection.sentAt = -1;
                    if (!open) ++m_outcome.closedIdle;
                } else if (!open) {
                    ++(waiting ? m_outcome.failed : m_outcome.closedIdle);
                }
                if (!open) {
                    Reopen(i);
                    continue;
                }
            }
            if (connection.sentAt >= 0) {
                if (now - connection.sentAt > kSecondsToAnswer) {
                    ++m_outcome.failed;
                    Reopen(i);
                }
                continue;
            }
            if (now < connection.nextRequest) continue;
            connection.nextRequest += m_everySeconds;
            connection.sentAt = now;
            if (!connection.link->Send(m_request)) {
                ++m_outcome.failed;
                Reopen(i);
            }
        }
    }
}

FloodOutcome FloodHeaders(const Endpoint& target, int lines) {
    const SteadyClock::time_point start = SteadyClock::now();
    FloodOutcome outcome;
    const std::shared_ptr<SSL_CTX> tls = NewTlsClient();
    Link link(target, "127.0.0.1", tls.get());

    std::string chunk;
    for (int line = 0; line < kFloodLinesAChunk; ++line) {
        std::string text = fmt::format("X-Flood-{:04}: ", line);
        text.resize(kFloodLineBytes - 2, 'a');
        chunk += text + "\r\n";
    }
    const std::string head = fmt::format("GET /time HTTP/1.1\r\nHost: {}:{}\r\n", target.address, target.port);
    std::string answer;
    std::size_t sent = 0;
    bool open = link.Send(head, kSecondsToWait);
    for (int line = 0; open && line < lines && answer.empty(); line += kFloodLinesAChunk) {
        const std::size_t bytes = std::min<std::size_t>(chunk.size(), (lines - line) * kFloodLineBytes);
        open = link.Send(std::string_view(chunk.data(), bytes), kSecondsToWait);
        sent += bytes;
        // A proxy answers as soon as it has had enough, and then reads on to throw the rest away.
        open = open && link.Read(&answer);
    }
    if (open && answer.empty()) {
        link.Send("\r\n", kSecondsToWait);
    }
    while (answer.find("\r\n") == std::string::npos && SecondsSince(start) < 2 * kSecondsToWait) {
        if (!link.Wait(1)) continue;
        if (!link.Read(&answer)) break;
    }
    outcome.status = StatusOf(answer);
    outcome.sentMegabytes = static_cast<double>(sent) / 1e6;
    outcome.seconds = SecondsSince(start);
    return outcome;
}

Memory MemoryOfThisProcess() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        double kilobytes = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %lf", &kilobytes) == 1) memory.residentMegabytes = kilobytes / 1024;
        if (std::sscanf(line.c_str(), "VmHWM: %lf", &kilobytes) == 1) memory.peakMegabytes = kilobytes / 1024;
    }
    return memory;
}

}  // namespace vmag::load
