#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <regex>
#include <set>
#include <string_view>
#include <thread>

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Outbox.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFiles.h"
#include "support/Spawn.h"
#include "support/TemporaryFolder.h"

// The game and the back end, killed between the two writes of one frame of their database's log, the frame's header
// and its page, as a library preloaded into them does, start again with nothing set aside and with every change that
// they acknowledged.

namespace vmag {
namespace {

namespace fs = std::filesystem;
using server::Json;

constexpr int kCuts = 50;  // of the back end
constexpr int kShards = 9;
constexpr int kAtOnce = 2;  // in each shard

std::string ProgramPath(const char* name) {
    return fs::read_symlink("/proc/self/exe").replace_filename(name);
}

// A program of the build, with its output in a file.
class Program {
public:
    // With `cutAt`, the program is killed after the header of its log's frame of that number; at 0 it tells how many
    // frames it wrote as it ends.
    Program(const char* name, std::vector<std::string> arguments, const fs::path& output,
            std::optional<int> cutAt = std::nullopt)
        : m_output(output) {
        arguments.insert(arguments.begin(), ProgramPath(name));
        std::vector<std::string> variables = {"ALSOFT_DRIVERS=null"};
        const bool hooked = cutAt.has_value();
        if (hooked) {
            variables.push_back("LD_PRELOAD=" + ProgramPath("cut-frame.so"));
            variables.push_back(fmt::format("CUT_FRAME_AT={}", *cutAt));
        }
        for (char** variable = environ; *variable; ++variable) {
            std::string_view each = *variable;
            // A sanitizer's runtime would refuse to come after the preloaded library.
            if (each.starts_with("ASAN_OPTIONS=")) {
                variables.push_back(std::string(each) + (hooked ? ":verify_asan_link_order=0" : ""));
            } else if (!each.starts_with("LD_PRELOAD=") && !each.starts_with("ALSOFT_DRIVERS=")) {
                variables.emplace_back(each);
            }
        }
        if (hooked && !getenv("ASAN_OPTIONS")) variables.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
        m_id = SpawnWithOutput(std::move(arguments), output, std::move(variables));
    }
    ~Program() {
        if (m_id == 0) return;
        kill(m_id, SIGKILL);
        waitpid(m_id, nullptr, 0);
    }

    // Its exit status, or 128 and the signal that ended it.
    int Wait() {
        while (!HasEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_status;
    }
    bool HasEnded() {
        int status = 0;
        if (m_id != 0 && waitpid(m_id, &status, WNOHANG) == m_id) {
            m_id = 0;
            m_status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        }
        return m_id == 0;
    }
    void Stop() const { kill(m_id, SIGTERM); }
    std::string Output() const { return Files::Read(m_output).value_or(""); }

private:
    fs::path m_output;
    pid_t m_id = 0;
    int m_status = -1;
};

std::vector<std::string> SetAside(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

constexpr std::string_view kSignUp = "sign-in ada@example.com\n";

// The frames of the log that a game writes from its first start to its end, as it signs up; 0 when it fails.
int FramesOfASignUp() {
    const TemporaryFolder folder;
    const fs::path script = folder.Path() / "script";
    Files::WriteAtomically(script, kSignUp);
    Program counted("vormagant-drive", {"--data-dir", folder.Path() / "data", script}, folder.Path() / "counted.log",
                    0);
    if (counted.Wait() != 0) return 0;
    const std::regex written("frames written: ([0-9]+)");
    const std::string output = counted.Output();
    std::smatch frames;
    return std::regex_search(output, frames, written) ? std::stoi(frames[1]) : 0;
}

// One game killed in the middle of a frame as it signs up, then started again.
std::string CutTheGame(int cutAt) {
    const TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path script = folder.Path() / "script";
    Files::WriteAtomically(script, kSignUp);
    const std::vector<std::string> arguments = {"--data-dir", data, script};
    Program killed("vormagant-drive", arguments, folder.Path() / "killed.log", cutAt);
    if (const int status = killed.Wait(); status != 128 + SIGKILL) {
        return fmt::format("cut at frame {}: the game ended with {} before the cut:\n{}", cutAt, status,
                           killed.Output());
    }
    const std::optional<std::string> signIn = Files::Read(data / "online/sign-in.json");
    const bool signedIn = signIn && signIn->find("token") != std::string::npos;

    Files::WriteAtomically(script, "sign-in ada@example.com\nprint events\n");
    Program again("vormagant-drive", arguments, folder.Path() / "again.log");
    const int status = again.Wait();
    const std::string output = again.Output();
    std::string faults;
    if (status != 0) faults += fmt::format("the game started again ended with {}:\n{}\n", status, output);
    for (const std::string& file : SetAside(data)) faults += file + " was set aside\n";
    if (signedIn && output.find("signup_attempt") != std::string::npos) faults += "the kept sign-in was lost\n";
    return faults.empty() ? "" : fmt::format("cut at frame {}: {}", cutAt, faults);
}

// In shards, which run side by side, so that none takes long.
class CutGame : public testing::TestWithParam<int> {};

// Every frame is cut, the last one included, whichever of them the sign-up writes.
TEST_P(CutGame, StartsAgainWithNothingSetAsideAndItsSignInKept) {
    const int frames = FramesOfASignUp();
    ASSERT_GT(frames, 0) << "the game did not sign up, or its log was not counted";
    std::vector<std::future<std::string>> cuts;
    for (int frame = 1 + GetParam(); frame <= frames; frame += kShards) {
        if (cuts.size() >= kAtOnce) {
            EXPECT_EQ(cuts[cuts.size() - kAtOnce].get(), "");
        }
        cuts.push_back(std::async(std::launch::async, CutTheGame, frame));
    }
    for (auto& cut : cuts) {
        if (cut.valid()) {
            EXPECT_EQ(cut.get(), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CutLog, CutGame, testing::Range(0, kShards));

// A player of the back end, who signs up and sends events until the server is gone. What the server acknowledged
// is kept.
struct Acknowledged {
    std::set<std::string> accounts;
    std::set<std::string> events;
};

void PlayUntilGone(int port, const fs::path& outbox, int& players, Acknowledged& acknowledged) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(5);
    const auto post = [&](const std::string& path, const Json& body) {
        const httplib::Result result = client.Post(path, body.dump(), "application/json");
        return result && result->status == 200 ? Json::parse(result->body, nullptr, false) : Json();
    };
    for (int round = 0; round < 500; ++round) {
        const std::string email = fmt::format("player{}@example.com", ++players);
        const Json sent = post("/functions/sendLinkEmailClient", {{"email", email}, {"checkEmail", false}});
        if (sent.is_null()) return;
        std::string link;
        for (const server::Mail& mail : server::Outbox(outbox, server::SystemSeconds).Pending()) {
            if (mail.to == email) link = mail.link;
        }
        if (post("/auth/link", {{"email", email}, {"link", link}}).contains("token")) {
            acknowledged.accounts.insert(email);
        }
        Json events = Json::array();
        for (int i = 0; i < 5; ++i) {
            events.push_back({{"id", fmt::format("{}-{}", email, i)}, {"name", "level_up"}, {"parameters", {}}});
        }
        if (post("/analytics", {{"install", email}, {"events", events}}).is_null()) return;
        for (const Json& event : events) acknowledged.events.insert(event["id"]);
    }
}

// Starts the back end on the folder and waits until it serves; 0 when it does not start.
int AwaitServing(Program& backEnd) {
    const std::regex serving("on port ([0-9]+)");
    for (int waited = 0; waited < 500 && !backEnd.HasEnded(); ++waited) {
        std::smatch port;
        const std::string output = backEnd.Output();
        if (std::regex_search(output, port, serving)) return std::stoi(port[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

TEST(CutLog, TheBackEndStartsAgainWithEveryAcknowledgedAccountAndEvent) {
    const TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    const std::vector<std::string> arguments = {"--port", "0", "--data-dir", data, "--mails-from-client", "100000/10m"};
    RandomGenerator random("cut logs");
    int players = 0;
    Acknowledged acknowledged;
    for (int cut = 0; cut < kCuts; ++cut) {
        const int cutAt = random.Range(1, 60);
        SCOPED_TRACE(fmt::format("cut at frame {} of run {}", cutAt, cut));
        {
            Program killed("vormagant-backend", arguments, folder.Path() / "killed.log", cutAt);
            // The first start, which makes the tables, may be cut before it serves.
            if (const int port = AwaitServing(killed)) PlayUntilGone(port, data / "outbox", players, acknowledged);
            EXPECT_EQ(killed.Wait(), 128 + SIGKILL) << killed.Output();
        }
        Program again("vormagant-backend", arguments, folder.Path() / "again.log");
        ASSERT_NE(AwaitServing(again), 0) << again.Output();
        again.Stop();
        EXPECT_EQ(again.Wait(), 0) << again.Output();
        EXPECT_EQ(SetAside(data), std::vector<std::string>());
    }
    server::Database database(data / "backend.db");
    std::set<std::string> accounts, events;
    for (const auto& row : database.Run("SELECT email FROM users")) accounts.insert(row.Text(0));
    for (const auto& row : database.Run("SELECT sender_id FROM events")) events.insert(row.Text(0));
    EXPECT_TRUE(std::ranges::includes(accounts, acknowledged.accounts));
    EXPECT_TRUE(std::ranges::includes(events, acknowledged.events));
    EXPECT_GT(acknowledged.accounts.size(), kCuts / 2) << "the runs got as far as accounts";
}

}  // namespace
}  // namespace vmag
