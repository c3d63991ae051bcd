#pragma once

// Connections that cost a server without asking it for anything, as an attacker opens them.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vmag::load {

// Where connections go: an IPv4 address and a port.
struct Endpoint {
    std::string address;
    int port = 0;
};

// Keeps `slow` connections that each send one more byte of a request's headers every `dripSeconds`, and `idle` ones
// that send nothing. One that the far end closes is opened again at once, as an attacker's would be. They are all
// open when the constructor returns, and closed at destruction.
class Stragglers {
public:
    Stragglers(Endpoint target, int slow, int idle, double dripSeconds);
    Stragglers(const Stragglers&) = delete;
    Stragglers& operator=(const Stragglers&) = delete;
    ~Stragglers();

    // How many the far end closed, and were opened again.
    int Reopened() const { return m_reopened.load(); }

private:
    struct Connection {
        int socket = -1;
        bool slow = false;
        std::size_t sent = 0;  // bytes of the request so far
        double nextDrip = 0;   // seconds from the start
    };

    int Open() const;
    void Reopen(Connection& connection);
    void Drip(std::stop_token stop);

    Endpoint m_target;
    double m_dripSeconds;
    std::vector<Connection> m_connections;
    std::atomic<int> m_reopened = 0;
    std::jthread m_thread;
};

// How one header flood ended.
struct FloodOutcome {
    int status = 0;  // of the answer; 0 when the connection closed with none
    double sentMegabytes = 0;
    double seconds = 0;
};

// Sends one GET with `lines` header lines of 60 bytes each, stopping once the far end answers or closes.
FloodOutcome FloodHeaders(const Endpoint& target, int lines);

// The memory of this process, in megabytes: resident now, and the most it has been.
struct Memory {
    double residentMegabytes = 0;
    double peakMegabytes = 0;
};
Memory MemoryOfThisProcess();

}  // namespace vmag::load
