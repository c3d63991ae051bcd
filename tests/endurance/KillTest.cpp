#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "drive/Driver.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/PreferenceFile.h"
#include "support/SmallDisk.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

constexpr int kKills = 16;
constexpr int kKillsAfterAWin = 20;
constexpr int kPurchases = 3;

struct Progress {
    int wins = 0;
    int coins = 0;
    int weaponLevel = 0;

    bool operator==(const Progress&) const = default;
};

int CoinsIn(const std::string& wallet) {
    return nlohmann::json::parse(wallet).at("Coins");
}

std::string Described(const std::optional<Progress>& saved) {
    return saved ? fmt::format("{} wins and {} coins", saved->wins, saved->coins) : "nothing";
}

// What a start on that data folder would find; none before the first save.
std::optional<Progress> SavedIn(const std::string& folder) {
    const PreferenceMap saved = PreferenceFile(folder).Load();
    if (saved.empty()) return std::nullopt;
    return Progress{std::get<int>(saved.at("levelCompleted")),
                    CoinsIn(std::get<std::string>(saved.at("save.currency"))),
                    std::get<int>(saved.at("GreenCore_Level"))};
}

const std::string kSetUp = R"(set pref:tutorialCompletedMainMenu 1
set pref:levelCompleted 0
set pref:GreenCore_Level 1
set pref:save.currency "{\"Coins\":5000}"
play 0 0
)";
const std::string kReport = "print pref:levelCompleted\nprint pref:save.currency\nprint pref:GreenCore_Level\n";

// Wins a level, leaves for the menu and buys weapon levels. It reports right after the frame of each of those steps.
std::string Script() {
    std::string script = kSetUp + kReport;
    script += "call GameManager.EndGame true\n" + kReport;
    script += "until texts contains \"VICTORY\"\nwait 2\ntap \"MENU\"\n" + kReport;
    script += "wait 1\ntap \"ARMORY\"\nwait 0.5\n";
    for (int bought = 0; bought < kPurchases; ++bought) script += "tap \"UPGRADE\"\n" + kReport + "wait 0.2\n";
    return script;
}

// The game in a process of its own, playing a script on a fresh data folder.
class GameProcess {
public:
    explicit GameProcess(const std::string& script = Script()) {
        const std::string path = Folder() + "/script";
        Files::WriteAtomically(path, script);
        const auto driver = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vormagant-drive");
        const std::string command =
            fmt::format("echo $$; exec '{}' --data-dir '{}' '{}'", driver.string(), Folder(), path);
        m_output = popen(command.c_str(), "r");
        m_id = std::stoi(ReadLine());
    }
    ~GameProcess() { Kill(); }

    Progress AwaitReport() { return {std::stoi(ReadLine()), CoinsIn(ReadLine()), std::stoi(ReadLine())}; }
    void Kill() {
        if (!m_output) return;
        kill(m_id, SIGKILL);
        pclose(std::exchange(m_output, nullptr));
    }
    std::string Folder() const { return m_folder.Path(); }

private:
    std::string ReadLine() {
        char line[256];
        if (!fgets(line, sizeof line, m_output)) throw std::runtime_error("the game ended early");
        return line;
    }

    TemporaryFolder m_folder;
    FILE* m_output = nullptr;
    pid_t m_id = 0;
};

// The states of an undisturbed run, in each of which coins and goods have changed hands together.
std::vector<Progress> SoundStates() {
    GameProcess game;
    std::vector<Progress> states = {game.AwaitReport(), game.AwaitReport(), game.AwaitReport()};
    EXPECT_EQ(states[1].wins, 1);
    EXPECT_GT(states[1].coins, states[0].coins);
    EXPECT_EQ(states[2], states[1]);
    for (int bought = 0; bought < kPurchases; ++bought) {
        const Progress before = states.back();
        states.push_back(game.AwaitReport());
        EXPECT_LT(states.back().coins, before.coins);
        EXPECT_EQ(states.back().weaponLevel, before.weaponLevel + 1);
    }
    return states;
}

TEST(Killing, LosesNoSavedWinAndTakesNoCoinsForNothing) {
    const std::vector<Progress> states = SoundStates();
    const auto stepOf = [&](const std::optional<Progress>& saved) {
        return saved ? std::ranges::find(states, *saved) - states.begin() : -1;
    };

    RandomGenerator random("kills");
    for (int round = 0; round < kKills; ++round) {
        GameProcess game;
        const int step = 1 + round % (std::ssize(states) - 1);
        for (int report = 0; report <= step; ++report) game.AwaitReport();
        // About as long as a save takes, so that the kills fall before, into and after it.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 1 << random.Range(6, 16))));
        const std::optional<std::string> lastSeen = Files::Read(game.Folder() + "/preferences.json");
        game.Kill();

        const TemporaryFolder copy;
        if (lastSeen) Files::WriteAtomically(copy.Path() / "preferences.json", *lastSeen);
        const auto savedBefore = stepOf(SavedIn(copy.Path()));
        const auto savedAfter = stepOf(SavedIn(game.Folder()));
        EXPECT_LT(savedAfter, std::ssize(states)) << "half a step was saved, in round " << round;
        EXPECT_GE(savedAfter, savedBefore) << "saved progress was lost, in round " << round;
    }
}

// Set in a copy of this program that plays to be killed, to its data folder.
constexpr char kFolderToBeKilledIn[] = "VORMAGANT_FOLDER_TO_BE_KILLED_IN";

// Wins a level and leaves its result screen for the menu, stopping before every frame from the win on until the
// process that started it lets it go on.
void PlayToBeKilled(const std::string& folder) {
    const auto run = [](Driver& driver, const std::string& script) {
        std::istringstream lines(script);
        driver.RunScript(lines, "script");
    };
    std::ostringstream output;
    Driver driver({.game = {.dataFolder = folder}}, output);
    run(driver, kSetUp);
    driver.EveryFrame("stop", [] { raise(SIGSTOP); });
    run(driver, "call GameManager.EndGame true\nuntil texts contains \"VICTORY\"\nwait 2\ntap \"MENU\"\nwait 1");
    driver.Finish();
}

// This test again, in a process of its own that plays to be killed.
class StoppingGame {
public:
    explicit StoppingGame(const std::filesystem::path& in = std::filesystem::temp_directory_path()) : m_folder(in) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        std::string program = "/proc/self/exe";
        std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
        char* arguments[] = {program.data(), filter.data(), nullptr};
        std::vector<std::string> variables = {fmt::format("{}={}", kFolderToBeKilledIn, Folder())};
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        std::vector<char*> environment;
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawn(&m_id, program.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) throw std::runtime_error("cannot start " + filter);
    }
    ~StoppingGame() { Kill(); }

    // False once the game has ended by itself.
    bool AwaitStop() {
        int status = 0;
        waitpid(m_id, &status, WUNTRACED);
        if (WIFSTOPPED(status)) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed by itself";
        m_id = 0;
        return false;
    }
    void GoOn() { kill(m_id, SIGCONT); }
    void Kill() {
        if (m_id == 0) return;
        kill(m_id, SIGKILL);
        waitpid(m_id, nullptr, 0);
        m_id = 0;
    }
    std::string Folder() const { return m_folder.Path(); }

private:
    TemporaryFolder m_folder;
    pid_t m_id = 0;
};

// Killed at any moment from a win, through its result screen, to the menu, the game has saved the win and its pay, or
// neither.
TEST(Killing, NeverKeepsAWinWithoutItsPay) {
    if (const char* folder = getenv(kFolderToBeKilledIn)) return PlayToBeKilled(folder);

    const Progress before{0, 5000, 1};
    int frames = 0;
    std::optional<Progress> after;
    {
        StoppingGame game;
        for (; game.AwaitStop(); ++frames) game.GoOn();
        after = SavedIn(game.Folder());
    }
    ASSERT_TRUE(after);
    ASSERT_EQ(after->wins, 1);
    ASSERT_GT(after->coins, before.coins);

    RandomGenerator random("kills after a win");
    for (int round = 0; round < kKillsAfterAWin; ++round) {
        StoppingGame game;
        // One in each of as many equal spans, so that the kills reach from the save of the win to the menu.
        const int frame = (round * frames + random.Range(0, frames)) / kKillsAfterAWin;
        for (int stopped = 0; stopped < frame; ++stopped) {
            ASSERT_TRUE(game.AwaitStop());
            game.GoOn();
        }
        ASSERT_TRUE(game.AwaitStop());
        const std::optional<std::string> lastSeen = Files::Read(game.Folder() + "/preferences.json");
        game.GoOn();
        // About as long as a save takes, so that the kills fall before, into and after it.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 1 << random.Range(6, 14))));
        game.Kill();

        const TemporaryFolder copy;
        if (lastSeen) Files::WriteAtomically(copy.Path() / "preferences.json", *lastSeen);
        const std::optional<Progress> seen = SavedIn(copy.Path());
        const std::optional<Progress> saved = SavedIn(game.Folder());
        EXPECT_TRUE(saved == before || saved == after)
            << "killed " << frame << " frames after the win, the game saved " << Described(saved);
        EXPECT_FALSE(seen == after && saved != after)
            << "saved progress was lost, " << frame << " frames after the win";
    }
}

// Fills the disk during the level, saves, lets the disk fill again as the back end's log would, and wins. It stops
// once the win is on disk, or ten seconds after it without that.
void WinOnAFullDisk(const std::string& folder) {
    Driver driver({.game = {.dataFolder = folder}}, std::cout);
    const auto run = [&](const std::string& script) {
        std::istringstream lines(script);
        driver.RunScript(lines, "script");
    };
    const auto awaitSaved = [&](const std::string& text) {
        for (int tries = 0; tries < 1000; ++tries) {
            if (Files::Read(folder + "/preferences.json").value_or("").find(text) != std::string::npos) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    const std::filesystem::path disk = std::filesystem::path(folder).parent_path();
    run(kSetUp + "wait 1");
    FillTheDisk(disk / "fill");
    run("allow \"Progress cannot be saved\"\nallow \"disk is full\"\nset pref:savedInTheLevel 1\nwait 0.1");
    awaitSaved("savedInTheLevel");
    FillTheDisk(disk / "more");
    run("call GameManager.EndGame true\nuntil texts contains \"VICTORY\"\nwait 1");
    awaitSaved("\"levelCompleted\": 1");
    raise(SIGSTOP);
}

// Killed on the result screen while the disk is still full, the game keeps the win and its pay.
TEST(Killing, KeepsAWinAndItsPaySavedOnAFullDisk) {
    if (const char* folder = getenv(kFolderToBeKilledIn)) return WinOnAFullDisk(folder);
    const std::string disk = OnASmallDisk();
    if (disk.empty()) return;

    StoppingGame game(disk);
    ASSERT_TRUE(game.AwaitStop());
    game.Kill();
    std::filesystem::remove(disk + "/fill");
    std::filesystem::remove(disk + "/more");
    const std::optional<Progress> saved = SavedIn(game.Folder());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->wins, 1);
    EXPECT_GT(saved->coins, 5000);
    for (const auto& entry : std::filesystem::directory_iterator(game.Folder())) {
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vmag
