#include "backend/server/Call.h"
#include "backend/server/SlowWork.h"
#include "engine/core/Files.h"
#include "support/ScriptedSocket.h"
#include "support/Spawn.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

// The back end as a program, in a group of processes whose number of tasks, threads too, is bounded as a container's
// limit or a service's TasksMax bounds it: lowered while it serves, so that the system refuses it threads.

namespace vmag::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A group of its own in the system's pids controller, left empty and removed at the end. Not made where the system
// has no such controller or lets none be made.
class TaskGroup {
public:
    TaskGroup() {
        for (const fs::path root : {"/sys/fs/cgroup/pids", "/sys/fs/cgroup"}) {
            const fs::path folder = root / fmt::format("vormagant-test-{}", getpid());
            std::error_code failed;
            if (fs::exists(root / "cgroup.procs") && fs::create_directory(folder, failed)) {
                if (fs::exists(folder / "pids.max")) {
                    m_folder = folder;
                    return;
                }
                fs::remove(folder, failed);
            }
        }
    }
    ~TaskGroup() {
        if (!m_folder.empty()) {
            std::error_code ignored;
            fs::remove(m_folder, ignored);
        }
    }
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    explicit operator bool() const { return !m_folder.empty(); }

    void Take(pid_t process) const { Write("cgroup.procs", std::to_string(process)); }
    int Tasks() const {
        int tasks = -1;
        std::ifstream(m_folder / "pids.current") >> tasks;
        return tasks;
    }
    // At most that many tasks; with none, no bound.
    void Bound(std::optional<int> tasks) const { Write("pids.max", tasks ? std::to_string(*tasks) : "max"); }

private:
    void Write(const char* file, const std::string& value) const {
        std::ofstream(m_folder / file) << value << std::flush;
    }

    fs::path m_folder;
};

// vormagant-backend on a port of its own, its output in a file, killed at the end unless it has ended.
class BackEnd {
public:
    BackEnd(const fs::path& folder, const std::vector<std::string>& options) : m_output(folder / "output") {
        std::vector<std::string> arguments = {fs::read_symlink("/proc/self/exe").replace_filename("vormagant-backend"),
                                              "--port", "0", "--data-dir", folder / "data"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        m_id = SpawnWithOutput(arguments, m_output);
    }
    ~BackEnd() {
        if (m_id != 0) {
            kill(m_id, SIGKILL);
            waitpid(m_id, nullptr, 0);
        }
    }
    BackEnd(const BackEnd&) = delete;
    BackEnd& operator=(const BackEnd&) = delete;

    pid_t Id() const { return m_id; }
    std::string Output() const { return Files::Read(m_output).value_or(""); }

    // The port once it serves; 0 when it does not within a few seconds.
    int AwaitServing() const {
        const std::regex serving("on port ([0-9]+)");
        for (int waited = 0; waited < 500; ++waited) {
            std::smatch port;
            const std::string output = Output();
            if (std::regex_search(output, port, serving)) return std::stoi(port[1]);
            std::this_thread::sleep_for(20ms);
        }
        return 0;
    }

    // Its exit status, or 128 and the signal that ended it, once it has ended within `time`; none otherwise.
    std::optional<int> Stop(std::chrono::milliseconds time) {
        kill(m_id, SIGTERM);
        for (auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (waitpid(m_id, &status, WNOHANG) == m_id) {
                m_id = 0;
                return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    fs::path m_output;
    pid_t m_id = 0;
};

// A connection to the port that sends nothing, holding a thread of the server until it gives up on it.
class SilentConnection {
public:
    explicit SilentConnection(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~SilentConnection() { close(m_socket); }
    SilentConnection(const SilentConnection&) = delete;
    SilentConnection& operator=(const SilentConnection&) = delete;

private:
    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
};

TEST(RefusedThreads, ASlowCallWithNoThreadIsTurnedDownAndTheServerGoesOnAndStops) {
    const TaskGroup group;
    if (!group) GTEST_SKIP() << "the system lets this test make no group of processes to bound";
    const TemporaryFolder folder;
    // A relay whose connections the system takes and nobody answers.
    const int relay = socket(AF_INET, SOCK_STREAM, 0);
    const int relayPort = ListenOnLoopback(relay);
    BackEnd backEnd(folder.Path(), {"--smtp", fmt::format("smtp://127.0.0.1:{}", relayPort)});
    group.Take(backEnd.Id());
    const int port = backEnd.AwaitServing();
    ASSERT_NE(port, 0) << backEnd.Output();
    const auto post = [port](const std::string& path, const Json& body) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(15);
        return client.Post(path, body.dump(), "application/json");
    };
    const Json signUp = {{"email", "ada@example.com"}, {"password", "a good password"}};
    std::this_thread::sleep_for(100ms);
    const int serving = group.Tasks();

    // No thread can be started to stand in for the one that the hash would hold.
    group.Bound(serving);
    const httplib::Result refused = post("/auth/create", signUp);
    ASSERT_TRUE(refused) << backEnd.Output();
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(Json::parse(refused->body, nullptr, false).value("error", ""), "ERROR_SERVER_BUSY");
    EXPECT_EQ(refused->get_header_value("Retry-After"), std::to_string(SlowWork::kRetrySeconds));

    // One can, and then none for what watches the mail's deadline. Connections that hold every other thread wait
    // for one, and so does the next.
    group.Bound(serving + 1);
    auto mail = std::async(std::launch::async, post, "/functions/sendLinkEmail", Json{{"email", "ada@example.com"}});
    std::this_thread::sleep_for(200ms);
    {
        std::vector<std::unique_ptr<SilentConnection>> silent;
        for (int i = 0; i < 8; ++i) silent.push_back(std::make_unique<SilentConnection>(port));
        std::this_thread::sleep_for(200ms);
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(15);
        const httplib::Result time = client.Get("/time");
        EXPECT_TRUE(time && time->status == 200) << backEnd.Output();
    }
    const httplib::Result mailed = mail.get();
    ASSERT_TRUE(mailed) << backEnd.Output();
    EXPECT_EQ(Json::parse(mailed->body, nullptr, false),
              (Json{{"response", "Error: The server is busy. Try again in a moment."}, {"code", 503}}));

    // The refused sign-up changed nothing.
    group.Bound(std::nullopt);
    const httplib::Result created = post("/auth/create", signUp);
    EXPECT_TRUE(created && created->status == 200);
    group.Bound(serving);
    EXPECT_EQ(backEnd.Stop(10s), 0) << backEnd.Output();
    close(relay);
}

}  // namespace
}  // namespace vmag::server
