#pragma once

// Connections that cost a server without asking it for anything, as an attacker opens them, and connections that
// each ask a little now and then, as many players' games do.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace vmag::load {

// Where connections go: an IPv4 address and a port, spoken to in TLS when `tls` is set.
struct Endpoint {
    std::string address;
    int port = 0;
    bool tls = false;
};

// One connection, made from a loopback address of its own choosing, in TLS when its endpoint says so; blocking until
// it is made, then not.
class Link {
public:
    Link(const Endpoint& target, const std::string& source, SSL_CTX* tls);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

    int Socket() const { return m_socket; }
    // All of it, waiting at most `waitSeconds` for room; false when the connection has ended or stayed full.
    bool Send(std::string_view bytes, double waitSeconds = 0);
    // Waits at most `seconds` for something to read.
    bool Wait(double seconds) const;
    // Reads what has come without waiting, into `into` if given. False once the far end has closed.
    bool Read(std::string* into = nullptr);
    // Whether the last Read had anything to read.
    bool Heard() const { return m_heard; }

private:
    int m_socket = -1;
    SSL* m_ssl = nullptr;
    bool m_heard = false;
};

// The settings of a TLS client that checks nothing, enough to put load on a server.
std::shared_ptr<SSL_CTX> NewTlsClient();

// Opens connections on a few threads of its own, so that a loop that tends thousands of them never waits for one to
// be made. One that cannot be made is tried again a second later.
class Opener {
public:
    using Open = std::function<std::unique_ptr<Link>(std::size_t index)>;
    explicit Opener(Open open);
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;
    ~Opener();

    // Asks for the connection of this index to be made.
    void Ask(std::size_t index);
    // Those made since the last call.
    std::vector<std::pair<std::size_t, std::unique_ptr<Link>>> Collect();
    // Tries that failed.
    int Failed() const { return m_failed.load(); }

private:
    void Work(std::stop_token stop);

    Open m_open;
    std::mutex m_mutex;
    std::condition_variable_any m_wanted;
    std::deque<std::size_t> m_queue;
    std::vector<std::pair<std::size_t, std::unique_ptr<Link>>> m_made;
    std::atomic<int> m_failed = 0;
    std::vector<std::jthread> m_threads;
};

// Keeps `slow` connections that each send one more byte of a request's headers every `dripSeconds`, `slowBodies` that
// send whole headers of a POST of 256 KiB and then one more byte of its body every `dripSeconds`, and `idle` ones that
// send nothing, all from one address. One that the far end answers or closes is opened again at once, as an
// attacker's would be. They are all open when the constructor returns, and closed at destruction.
class Stragglers {
public:
    struct Counts {
        int slow = 0;
        int slowBodies = 0;
        int idle = 0;
    };
    Stragglers(Endpoint target, Counts counts, double dripSeconds);
    Stragglers(const Stragglers&) = delete;
    Stragglers& operator=(const Stragglers&) = delete;
    ~Stragglers();

    // How many the far end answered or closed, and were opened again; and how many tries to open one failed.
    int Reopened() const { return m_reopened.load(); }
    int Unopened() const { return m_opener->Failed(); }
    // How many are open now.
    int Open() const { return m_openNow.load(); }

private:
    enum Kind { kSlow, kSlowBody, kIdle };
    struct Connection {
        std::unique_ptr<Link> link;  // none while it is being opened
        Kind kind = kIdle;
        std::size_t sent = 0;  // bytes of the request so far
        double nextDrip = 0;   // seconds from the start
    };

    std::unique_ptr<Link> OpenOne(std::size_t index) const;
    void Reopen(std::size_t index);
    void Drip(std::stop_token stop);

    Endpoint m_target;
    std::shared_ptr<SSL_CTX> m_tls;
    double m_dripSeconds;
    std::string m_slowHead;
    std::string m_bodyHead;
    std::vector<Connection> m_connections;
    std::atomic<int> m_reopened = 0;
    std::atomic<std::size_t> m_opened = 0;
    std::atomic<int> m_openNow = 0;
    std::unique_ptr<Opener> m_opener;
    std::jthread m_thread;
};

// Keeps `count` connections open, ten from each loopback address from 127.200.0.1 on, that each ask GET /time every
// `everySeconds`, spread over that time, and wait for its answer on the same connection. One that the far end closes
// between two requests is opened again.
class KeptAlive {
public:
    struct Outcome {
        std::vector<double> milliseconds;  // of each answer
        int failed = 0;                    // a request answered other than 200, cut off, or left unanswered 30 s
        int closedIdle = 0;                // closed by the far end between two requests
        int unopened = 0;                  // could not be opened, at the start or again
    };

    KeptAlive(Endpoint target, int count, double everySeconds);
    KeptAlive(const KeptAlive&) = delete;
    KeptAlive& operator=(const KeptAlive&) = delete;
    ~KeptAlive();

    // Stops asking, and says what was seen.
    Outcome Finish();

private:
    struct Connection {
        std::unique_ptr<Link> link;  // none while it is being opened
        std::string answer;
        double nextRequest = 0;  // seconds from the start
        double sentAt = -1;      // while a request waits for its answer
    };

    void Ask(std::stop_token stop);
    void Reopen(std::size_t index);

    Endpoint m_target;
    std::shared_ptr<SSL_CTX> m_tls;
    double m_everySeconds;
    std::string m_request;
    std::vector<Connection> m_connections;
    Outcome m_outcome;
    std::atomic<std::size_t> m_opened = 0;
    std::unique_ptr<Opener> m_opener;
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
