#include "Stragglers.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vmag::load {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kPollMilliseconds = 20;
constexpr std::size_t kFloodLineBytes = 60;
constexpr int kFloodLinesAChunk = 1000;
constexpr int kSecondsToWait = 60;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

int Connect(const Endpoint& target) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(target.port));
    if (socket < 0 || inet_pton(AF_INET, target.address.c_str(), &address.sin_addr) != 1 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const std::string reason = std::strerror(errno);
        if (socket >= 0) close(socket);
        throw std::runtime_error(fmt::format("cannot connect to {}:{}: {}", target.address, target.port, reason));
    }
    return socket;
}

void SetTimeout(int socket, int option, int seconds) {
    const timeval timeout{seconds, 0};
    setsockopt(socket, SOL_SOCKET, option, &timeout, sizeof timeout);
}

// The status of an answer that starts "HTTP/1.x NNN", or 0.
int StatusOf(const std::string& answer) {
    const std::size_t space = answer.find(' ');
    return answer.starts_with("HTTP/") && space != std::string::npos ? std::atoi(answer.c_str() + space + 1) : 0;
}

// Reads what has come, without waiting; false once the far end has closed.
bool Drain(int socket, std::string* into = nullptr) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            if (into) into->append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

Stragglers::Stragglers(Endpoint target, int slow, int idle, double dripSeconds)
    : m_target(std::move(target)), m_dripSeconds(dripSeconds) {
    for (int number = 0; number < slow + idle; ++number) {
        // Spread over the time between two drips, so that they arrive one by one.
        const double phase = dripSeconds * number / std::max(slow, 1);
        m_connections.push_back({Open(), number < slow, 0, phase});
    }
    m_thread = std::jthread([this](std::stop_token stop) { Drip(stop); });
}

Stragglers::~Stragglers() {
    m_thread.request_stop();
    m_thread.join();
    for (const Connection& connection : m_connections) {
        close(connection.socket);
    }
}

int Stragglers::Open() const {
    return Connect(m_target);
}

void Stragglers::Reopen(Connection& connection) {
    close(connection.socket);
    connection.socket = Open();
    connection.sent = 0;
    ++m_reopened;
}

void Stragglers::Drip(std::stop_token stop) {
    // A request whose last header never ends.
    const std::string head =
        fmt::format("GET /time HTTP/1.1\r\nHost: {}:{}\r\nX-Slow: ", m_target.address, m_target.port);
    const SteadyClock::time_point start = SteadyClock::now();
    std::vector<pollfd> watched(m_connections.size());
    while (!stop.stop_requested()) {
        for (std::size_t i = 0; i < m_connections.size(); ++i) {
            watched[i] = {m_connections[i].socket, POLLIN, 0};
        }
        poll(watched.data(), watched.size(), kPollMilliseconds);
        const double now = SecondsSince(start);
        for (std::size_t i = 0; i < m_connections.size(); ++i) {
            Connection& connection = m_connections[i];
            // Anything heard, a refusal or the end, means the far end is done with this one.
            if (watched[i].revents != 0) {
                Drain(connection.socket);
                Reopen(connection);
                continue;
            }
            if (!connection.slow || now < connection.nextDrip) continue;
            connection.nextDrip += m_dripSeconds;
            const char byte = connection.sent < head.size() ? head[connection.sent] : 'a';
            if (send(connection.socket, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                ++connection.sent;
            } else {
                Reopen(connection);
            }
        }
    }
}

FloodOutcome FloodHeaders(const Endpoint& target, int lines) {
    const SteadyClock::time_point start = SteadyClock::now();
    FloodOutcome outcome;
    const int socket = Connect(target);
    SetTimeout(socket, SO_SNDTIMEO, kSecondsToWait);
    SetTimeout(socket, SO_RCVTIMEO, kSecondsToWait);

    std::string chunk;
    for (int line = 0; line < kFloodLinesAChunk; ++line) {
        std::string text = fmt::format("X-Flood-{:04}: ", line);
        text.resize(kFloodLineBytes - 2, 'a');
        chunk += text + "\r\n";
    }
    const std::string head = fmt::format("GET /time HTTP/1.1\r\nHost: {}:{}\r\n", target.address, target.port);
    std::string answer;
    std::size_t sent = 0;
    bool open = send(socket, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    for (int line = 0; open && line < lines && answer.empty(); line += kFloodLinesAChunk) {
        const std::size_t bytes = std::min<std::size_t>(chunk.size(), (lines - line) * kFloodLineBytes);
        open = send(socket, chunk.data(), bytes, MSG_NOSIGNAL) == static_cast<ssize_t>(bytes);
        sent += bytes;
        // A proxy answers as soon as it has had enough, and then reads on to throw the rest away.
        open = open && Drain(socket, &answer);
    }
    if (open && answer.empty()) {
        send(socket, "\r\n", 2, MSG_NOSIGNAL);
    }
    char buffer[4096];
    while (answer.find("\r\n") == std::string::npos) {
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);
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
