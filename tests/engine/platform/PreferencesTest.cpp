#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

using namespace std::chrono_literals;

class PreferencesTest : public testing::Test {
protected:
    ~PreferencesTest() override { Preferences::Reset(); }

    void Restart() { Preferences::Attach(folder.Path()); }
    void SaveCoins(int coins) {
        Restart();
        Preferences::SetInt("coins", coins);
        Preferences::Reset();
    }
    std::string File(const std::string& suffix = "") const { return folder.Path() / ("preferences.json" + suffix); }

    TemporaryFolder folder;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesAcrossARestart) {
    Restart();
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::SetString("text", "\"é\"\n");
    Preferences::SetString("not UTF-8", "\xff");
    Preferences::SetInt("gone", 1);
    Preferences::Remove("gone");
    Restart();

    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetInt("whole", 5), 5);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetString("text"), "\"é\"\n");
    EXPECT_FALSE(Preferences::Has("gone"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndThePreviousOneUsed) {
    const std::string damages[] = {"{\n \"coins\": 2", "", std::string("\0\xff{", 3), "[1]", R"({"coins": 1e300})"};
    int count = 0;
    for (const std::string& damage : damages) {
        SaveCoins(1);
        SaveCoins(2);
        std::ofstream(File()) << damage;
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), 1) << damage;

        SaveCoins(3);
        ++count;
        EXPECT_EQ(Files::Read(File(count == 1 ? ".damaged" : ".damaged" + std::to_string(count))), damage);
    }
    EXPECT_EQ(Files::Read(File(".damaged")), damages[0]);
}

TEST_F(PreferencesTest, AnUnwritableFolderIsReportedOnceAndValuesStillWork) {
    std::atomic<int> errors = 0;
    const LogListener listener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    // A file in the folder's place stops root as well.
    std::ofstream(File()) << "in the way";
    Preferences::Attach(File() + "/data");
    for (int coins = 1; coins <= 5; ++coins) {
        Preferences::SetInt("coins", coins);
        Preferences::Commit();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(Preferences::GetInt("coins"), 5);
    Preferences::Reset();
    EXPECT_EQ(errors, 1);
}

[[noreturn]] void SaveUntilKilled(const std::string& folder) {
    Preferences::Attach(folder);
    for (int round = Preferences::GetInt("first") + 1;; ++round) {
        Preferences::SetInt("first", round);
        Preferences::SetString("padding", std::string(20000, 'a' + round % 26));
        Preferences::SetInt("second", round);
        Preferences::Commit();
        std::this_thread::sleep_for(100us);
    }
}

TEST_F(PreferencesTest, BeingKilledWhileSavingLeavesAWholeState) {
    std::mt19937 random(1);
    int latest = 0;
    // On a slow disk, more kills are needed before any save has had the time to finish.
    for (int kills = 0; kills < 200 || (latest == 0 && kills < 1000); ++kills) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveUntilKilled(folder.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (10000 + 100 * kills)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Restart();
        ASSERT_FALSE(std::filesystem::exists(File(".damaged")));
        ASSERT_EQ(Preferences::GetInt("first"), Preferences::GetInt("second"));
        ASSERT_GE(Preferences::GetInt("first"), latest);
        latest = Preferences::GetInt("first");
        Preferences::Reset();
    }
    EXPECT_GT(latest, 0);
}

}  // namespace
}  // namespace vmag
