/*
 * Keeps the main thread's work queue and ends tasks. Callbacks are taken out under a lock and run
 * after it is released, so they may post or wait again without a deadlock.
 */
#include "engine/core/Task.h"

#include <utility>

namespace vmag {
namespace {

std::mutex g_postedMutex;
std::vector<std::function<void()>> g_posted;

}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::scoped_lock lock(g_postedMutex);
    g_posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
    std::unique_lock lock(g_postedMutex);
    // Work posted while this batch runs lands in the emptied queue and waits for the next
    // RunPosted.
    const auto due = std::exchange(g_posted, {});
    lock.unlock();
    for (const auto& work : due) Guarded(nullptr, work);
}

void detail::TaskState::Finish(Status ending, const std::function<void()>& store) {
    std::unique_lock lock(m_mutex);
    if (status != Status::Running) return;
    store();
    // Set after `store`, so a thread that sees the ending also finds the value or error.
    status = ending;
    const auto continuations = std::exchange(m_continuations, {});
    lock.unlock();
    for (const auto& continuation : continuations) continuation();
}

void detail::TaskState::WhenDone(std::function<void()> continuation) {
    std::unique_lock lock(m_mutex);
    if (status == Status::Running) return m_continuations.push_back(std::move(continuation));
    lock.unlock();
    continuation();
}

std::string detail::TaskState::ErrorText() const {
    if (status != Status::Failed) return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace vmag
