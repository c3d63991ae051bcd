#include "backend/server/ConnectionThreads.h"

namespace vmag::server {

ConnectionThreads::ConnectionThreads(std::size_t count) : m_count(count) {
    const std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        Start();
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
        Grow();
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

void ConnectionThreads::SlowCalls(int change) {
    const std::lock_guard lock(m_mutex);
    m_slow += change;
    Grow();
}

void ConnectionThreads::Start() {
    ++m_starting;
    const Threads::iterator self = m_threads.emplace(m_threads.end());
    *self = std::thread([this, self] { Work(self); });
}

// Starts a thread for each task that none is free to take, while fewer run than are wanted.
void ConnectionThreads::Grow() {
    while (!m_stopping && m_threads.size() < m_count + m_slow && m_idle + m_starting < m_tasks.size()) {
        Start();
    }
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
    --m_starting;
    // One past the number wanted, as when a slow call has ended, leaves.
    while (m_stopping || m_threads.size() <= m_count + m_slow) {
        ++m_idle;
        m_work.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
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

}  // namespace vmag::server
