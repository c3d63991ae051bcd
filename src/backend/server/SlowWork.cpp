/*
 * Rations places for slow calls and turns at hashing, all under one mutex. A call passes through
 * Take and Leave, and a hash inside it through BeginHash and EndHash. m_held counts a client's
 * calls, waiting ones too, while m_taken counts only those with a place.
 */
#include "backend/server/SlowWork.h"

#include <algorithm>

namespace vmag::server {

void SlowWork::Take(const std::string& client) {
    std::unique_lock lock(m_mutex);
    const int held = m_held.contains(client) ? m_held[client] : 0;
    // A client holding 1 call gets another place only while fewer than 48 are taken; one holding 4
    // has room 0. A newcomer also stays behind those already waiting.
    const bool placed = m_waiting.empty() && m_taken < Room(held);
    const bool waits = !placed && held == 0 && std::ssize(m_waiting) < kCalls;
    if (!placed && !waits) {
        throw Refusal::Busy(kRetrySeconds);
    }
    ++m_held[client];
    m_taken += placed ? 1 : 0;
    // A call that waits holds its thread too.
    lock.unlock();
    // Asked without the lock, so other calls go on meanwhile. The call is already counted, so its
    // place cannot be given away.
    const bool covered = m_holding(1);
    lock.lock();
    if (!covered) {
        Forget(client, placed);
        m_freed.notify_all();
        throw Refusal::Busy(kRetrySeconds);
    }
    if (placed) {
        return;
    }
    const std::uint64_t turn = m_nextTurn++;
    m_waiting.push_back(turn);
    const bool given = m_freed.wait_for(lock, std::chrono::seconds(kWaitSeconds),
                                        [&] { return m_waiting.front() == turn && m_taken < kCalls; });
    // Removed after a timeout too, or the turns behind it would never reach the front.
    m_waiting.erase(std::ranges::find(m_waiting, turn));
    // The next in turn may be the one to take a place.
    m_freed.notify_all();
    if (given) {
        ++m_taken;
        return;
    }
    Forget(client, false);
    lock.unlock();
    m_holding(-1);
    throw Refusal::Busy(kRetrySeconds);
}

void SlowWork::Leave(const std::string& client) {
    {
        const std::lock_guard lock(m_mutex);
        Forget(client, true);
    }
    m_freed.notify_all();
    m_holding(-1);
}

void SlowWork::Forget(const std::string& client, bool placed) {
    m_taken -= placed ? 1 : 0;
    if (const auto held = m_held.find(client); --held->second == 0) {
        m_held.erase(held);
    }
}

void SlowWork::BeginHash(const std::string& client) {
    std::unique_lock lock(m_mutex);
    // None waits while fewer run.
    if (m_hashing < kHashesAtOnce) {
        ++m_hashing;
        return;
    }
    std::deque<bool*>& waiting = m_hashesWaiting[client];
    if (waiting.empty()) {
        m_hashTurns.push_back(client);
    }
    bool begins = false;
    waiting.push_back(&begins);
    m_hashEnded.wait(lock, [&] { return begins; });
}

void SlowWork::EndHash() {
    {
        const std::lock_guard lock(m_mutex);
        // The next client's first hash, if any waits, takes this one's turn at once.
        if (m_hashTurns.empty()) {
            --m_hashing;
        } else {
            // m_hashing stays as it is, since the slot passes straight to the next hash.
            const std::string client = std::move(m_hashTurns.front());
            m_hashTurns.pop_front();
            const auto waiting = m_hashesWaiting.find(client);
            *waiting->second.front() = true;
            waiting->second.pop_front();
            if (waiting->second.empty()) {
                m_hashesWaiting.erase(waiting);
            } else {
                // A client with more hashes goes to the back: two from A and one from B run as A,
                // B, A.
                m_hashTurns.push_back(client);
            }
        }
    }
    m_hashEnded.notify_all();
}

}  // namespace vmag::server
