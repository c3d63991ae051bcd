#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/platform/PreferenceFile.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

constexpr int kKills = 16;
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

// What a start on that data folder would find; none before the first save.
std::optional<Progress> SavedIn(const std::string& folder) {
    const PreferenceMap saved = PreferenceFile(folder).Load();
    if (saved.empty()) return std::nullopt;
    return Progress{std::get<int>(saved.at("levelCompleted")),
                    CoinsIn(std::get<std::string>(saved.at("save.currency"))),
                    std::get<int>(saved.at("GreenCore_Level"))};
}

// Wins a level, banks its purse and buys weapon levels. It reports right after the frame of each of those steps.
std::string Script() {
    const std::string report = "print pref:levelCompleted\nprint pref:save.currency\nprint pref:GreenCore_Level\n";
    std::string script = R"(set pref:tutorialCompletedMainMenu 1
set pref:levelCompleted 0
set pref:GreenCore_Level 1
set pref:save.currency "{\"Coins\":5000}"
play 0 0
)" + report;
    script += "call GameManager.EndGame true\n" + report;
    script += "until texts contains \"VICTORY\"\nwait 2\ntap \"MENU\"\n" + report;
    script += "wait 1\ntap \"ARMORY\"\nwait 0.5\n";
    for (int bought = 0; bought < kPurchases; ++bought) script += "tap \"UPGRADE\"\n" + report + "wait 0.2\n";
    return script;
}

// The game in a process of its own, playing that script on a fresh data folder.
class GameProcess {
public:
    GameProcess() {
        const std::string script = Folder() + "/script";
        Files::WriteAtomically(script, Script());
        const auto driver = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vormagant-drive");
        const std::string command =
            fmt::format("echo $$; exec '{}' --data-dir '{}' '{}'", driver.string(), Folder(), script);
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
    EXPECT_GT(states[2].coins, states[1].coins);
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

}  // namespace
}  // namespace vmag
