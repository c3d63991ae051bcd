/*
 * Serves published bodies over loopback HTTP from threads of its own, and supplies post text and
 * wall-clock stepping for tests that fetch them. The test and the handler threads share one State,
 * whose mutex guards the files, the request log and the held flag. Handlers log a request, wait
 * while the flag is set, and only then look up the answer.
 */
#include "support/PostServer.h"

#include <httplib.h>

#include <condition_variable>
#include <thread>

namespace vmag {

struct PostServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::map<std::string, std::string> files;
    std::vector<std::string> requests;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back(request.target);
        // Waiting gives up the mutex, so the test can publish, release or read the log meanwhile.
        // A body published during the hold is the one served.
        released.wait(lock, [this] { return !held; });
        const auto file = files.find(request.path);
        response.status = file == files.end() ? 404 : 200;
        if (file != files.end()) response.set_content(file->second, "application/octet-stream");
    }
};

PostServer::PostServer() : m_state(std::make_unique<State>()) {
    httplib::Server& server = m_state->server;
    // A held request blocks its thread, so 12 can wait at once; further ones are not logged until
    // a thread is free.
    server.new_task_queue = [] { return new httplib::ThreadPool(12); };
    server.set_keep_alive_max_count(1);
    server.Get(".*", [this](const auto& request, auto& response) { m_state->Answer(request, response); });
    // Binding here, before the thread starts, means the port is known without a race.
    m_state->port = server.bind_to_any_port("127.0.0.1");
    m_state->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

PostServer::~PostServer() {
    // A handler still waiting would keep the server's threads from ending, and the join below
    // would hang.
    Hold(false);
    m_state->server.stop();
    m_state->thread.join();
}

void PostServer::Publish(const std::string& path, const std::string& body) {
    const std::lock_guard lock(m_state->mutex);
    // Request paths begin with a slash, so "a.json" is stored as "/a.json"; publishing it again
    // replaces the body.
    m_state->files["/" + path] = body;
}

void PostServer::Hold(bool held) {
    const std::lock_guard lock(m_state->mutex);
    m_state->held = held;
    m_state->released.notify_all();
}

std::string PostServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}/{}", m_state->port, path);
}

std::vector<std::string> PostServer::Requests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

std::string PostJson(const std::string& id, const std::string& fields) {
    // The extra fields come last, so replacing a member relies on a JSON reader that keeps the
    // last of two equal keys.
    return fmt::format(R"({{"id": "{0}", "group": "news", "version": 1, "status": "live", "title": "{0}",
        "startDatetime": 1000, "endDatetime": 2147483647,
        "translations": [{{"languageCode": "en", "subject": "About {0}", "body": "Hello"}}]{1}{2}}})",
                       id, fields.empty() ? "" : ", ", fields);
}

bool RunPaced(SceneTest& test, const std::function<bool()>& condition, float seconds) {
    return test.RunUntil(
        [&] {
            // Checked before sleeping, so a condition that already holds costs no delay.
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::duration<float>(SceneTest::kFrame));
            return false;
        },
        seconds);
}

}  // namespace vmag
