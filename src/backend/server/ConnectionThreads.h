#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace vmag::server {

// The threads that answer the server's connections, one each at a time: a fixed number, and one more for each thread
// that a slow call holds while it waits, started as the call begins, so that as many as before are free for everyone
// else. A thread past that number ends once its connection is answered. A thread that the system refuses to start
// costs the slow call that wanted it; a connection waits for a free thread.
class ConnectionThreads {
public:
    // Throws std::runtime_error when the fixed number cannot be started.
    explicit ConnectionThreads(std::size_t count);
    ~ConnectionThreads();

    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    void Run(std::function<void()> task);
    // Runs the tasks that are waiting, then ends every thread.
    void Stop();

    // Hears that one more slow call holds its thread (+1), or one fewer (-1). Answers false, and counts nothing, when
    // no thread could be started to stand in for the one held.
    bool SlowCalls(int change);

private:
    using Threads = std::list<std::thread>;

    // These three with the lock held.
    bool Start();
    bool Grow();
    void Reap();
    void Work(Threads::iterator self);

    const std::size_t m_count;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_ended;
    std::list<std::function<void()>> m_tasks;
    Threads m_threads;
    Threads m_endedThreads;
    std::size_t m_slow = 0;
    bool m_stopping = false;
};

}  // namespace vmag::server
