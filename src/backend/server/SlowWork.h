#pragma once

#include "backend/server/Call.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vmag::server {

// Bounds the calls that wait on something slow: a mail server, or the password hash. Each holds its thread while it
// waits, and the server makes up for it with another, so that however slow they are, other calls do not wait behind
// them.
//
// Each client (as the limits count it) has a small share of the places, so that a few cannot keep everyone else out:
// its first call takes any free place, and each next one, up to kCallsPerClient at once, only while fewer are taken,
// by a quarter of them each (48, 32, 16), which leaves room for the clients that hold fewer. A client that holds none
// and finds every place taken waits up to kWaitSeconds for one, in turn with the others waiting. A call counts for its
// client until its work ends, whether or not its connection is still open. Past all that a call is turned down at
// once, before it has done or counted anything, rather than queued.
class SlowWork {
public:
    static constexpr int kCalls = 64;
    static constexpr int kCallsPerClient = 4;
    static constexpr int kWaitSeconds = 3;
    // A hash takes 32 MiB and a tenth of a second of a core: more at once would only share the cores between them.
    static constexpr int kHashesAtOnce = 4;
    static constexpr std::int64_t kRetrySeconds = 5;

    // `holding` hears +1 as a slow call starts to hold its thread, and answers whether another thread stands in for
    // it; when none does, the call is turned down and nothing follows. It hears -1 as a call that it stood in for ends.
    explicit SlowWork(std::function<bool(int)> holding = [](int) { return true; }) : m_holding(std::move(holding)) {}

    // Runs `work` as one of `client`'s slow calls, or throws a Refusal (503, with Retry-After) when it gets no place.
    template <typename Work>
    decltype(auto) Run(const std::string& client, Work&& work) {
        const Place place(*this, client);
        return work();
    }

    // Runs a hash within one of `client`'s slow calls, once fewer than kHashesAtOnce are running. The clients with
    // hashes waiting take turns, one hash each, so that another's waits behind at most one of each.
    template <typename Work>
    decltype(auto) Hash(const std::string& client, Work&& work) {
        const HashTurn turn(*this, client);
        return work();
    }

private:
    class Place {
    public:
        Place(SlowWork& work, const std::string& client) : m_work(work), m_client(client) { m_work.Take(m_client); }
        ~Place() { m_work.Leave(m_client); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        SlowWork& m_work;
        const std::string& m_client;
    };

    class HashTurn {
    public:
        HashTurn(SlowWork& work, const std::string& client) : m_work(work) { m_work.BeginHash(client); }
        ~HashTurn() { m_work.EndHash(); }
        HashTurn(const HashTurn&) = delete;
        HashTurn& operator=(const HashTurn&) = delete;

    private:
        SlowWork& m_work;
    };

    // The places that may be taken when a client that holds `held` asks for another.
    static constexpr int Room(int held) { return kCalls * (kCallsPerClient - held) / kCallsPerClient; }

    void Take(const std::string& client);
    void Leave(const std::string& client);
    // With the lock held: gives up what a call of `client` held, its place too if it had one.
    void Forget(const std::string& client, bool placed);
    void BeginHash(const std::string& client);
    void EndHash();

    std::function<bool(int)> m_holding;
    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::unordered_map<std::string, int> m_held;  // each client's calls under way or waiting; none is kept at 0
    int m_taken = 0;
    std::deque<std::uint64_t> m_waiting;  // the turns of the calls waiting for a place, first first
    std::uint64_t m_nextTurn = 0;
    std::condition_variable m_hashEnded;
    int m_hashing = 0;
    // The clients with hashes waiting, next first, and each one's in the order they came. Each is told here when it
    // may begin.
    std::deque<std::string> m_hashTurns;
    std::unordered_map<std::string, std::deque<bool*>> m_hashesWaiting;
};

}  // namespace vmag::server
