#include "backend/server/ConnectionThreads.h"

#include <stdexcept>
#include <system_error>

namespace vmag::server {

ConnectionThreads::ConnectionThreads(std::size_t count) : m_count(count) {
    std::unique_lock lock(m_mutex);
    if (!Grow()) {
        lock.unlock();
        Stop();
        throw std::runtime_error("The system refused to start the server's threads");
    }
}

ConnectionThreads::~ConnectionThreads() {
    Stop();
}

void ConnectionThreads::Run(std::function<void()> task) {
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        Reap();
    }
    m_work.notify_one();
}

void ConnectionThreads::Stop() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_work.notify_all();
    m_ended.wait(lock, [this] { return m_threads.empty(); });
    Reap();
}

bool ConnectionThreads::SlowCalls(int change) {
    const std::lock_guard lock(m_mutex);
    m_slow += change;
    if (change > 0 && !Grow()) {
        m_slow -= change;
        return false;
    }
    return true;
}

// False, with nothing listed, when the system refuses a thread, as at a limit on its processes.
bool ConnectionThreads::Start() {
    const Threads::iterator self = m_threads.emplace(m_threads.end());
    try {
        *self = std::thread([this, self] { Work(self); });
    } catch (const std::system_error&) {
        m_threads.erase(self);
        return false;
    }
    return true;
}

// Starts threads while fewer run than are wanted.
bool ConnectionThreads::Grow() {
    while (!m_stopping && m_threads.size() < m_count + m_slow) {
        if (!Start()) {
            return false;
        }
    }
    return true;
}

// Joins the threads that have ended.
void ConnectionThreads::Reap() {
    for (std::thread& thread : m_endedThreads) {
        thread.join();
    }
    m_endedThreads.clear();
}

void ConnectionThreads::Work(Threads::iterator self) {
    std::unique_lock lock(m_mutex);
    // One past the number wanted, as when a slow call has ended, leaves.
    while (m_stopping || m_threads.size() <= m_count + m_slow) {
        m_work.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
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

}  // namespace vmag::server
