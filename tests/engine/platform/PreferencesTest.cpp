#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"
#include "support/AsAPlayer.h"
#include "support/Renames.h"
#include "support/SmallDisk.h"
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
        EXPECT_EQ(Preferences::Found().kind, PreferencesFound::Kind::Earlier) << damage;

        SaveCoins(3);
        ++count;
        EXPECT_EQ(Files::Read(File(count == 1 ? ".damaged" : ".damaged" + std::to_string(count))), damage);
    }
    EXPECT_EQ(Files::Read(File(".damaged")), damages[0]);

    // With nothing whole before it, the values begin anew, and the player is to hear so.
    SaveCoins(4);
    std::ofstream(folder.Path() / "preferences.previous.json") << damages[0];
    std::ofstream(File()) << damages[0];
    Restart();
    EXPECT_EQ(Preferences::Found().kind, PreferencesFound::Kind::Lost);
    EXPECT_FALSE(Preferences::Has("coins"));
    // A missing file is no damage: the previous one is taken as it is.
    SaveCoins(5);
    SaveCoins(6);
    std::filesystem::remove(File());
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 5);
    EXPECT_EQ(Preferences::Found().kind, PreferencesFound::Kind::Read);
}

// Mode 000 keeps a player out, though not root: the file is no proof of damage, so it stays, and nothing is saved
// over it until it reads again.
TEST_F(PreferencesTest, AFileThatCannotBeReadStaysAsItIsAndIsNotSavedOver) {
    if (!AsAPlayer({folder.Path()})) return;
    const auto commitUntil = [](const std::function<bool()>& holds) {
        for (int tries = 0; tries < 5000 && !holds(); ++tries) {
            Preferences::Commit();
            std::this_thread::sleep_for(1ms);
        }
        return holds();
    };
    // The newest save, and the one before a damaged save.
    for (const bool newest : {true, false}) {
        SCOPED_TRACE(newest ? "newest" : "previous");
        SaveCoins(700);
        SaveCoins(777);
        const std::string file = newest ? File() : (folder.Path() / "preferences.previous.json").string();
        if (!newest) std::ofstream(File()) << "{\"coins\": 7";
        ASSERT_EQ(chmod(file.c_str(), 0), 0);
        Restart();
        const PreferencesFound found = Preferences::Found();
        EXPECT_EQ(found.kind, PreferencesFound::Kind::Unreadable);
        EXPECT_EQ(found.file, file);
        EXPECT_EQ(found.cause, "Permission denied");
        EXPECT_EQ(Preferences::GetInt("coins"), newest ? 700 : 0);
        Preferences::SetInt("coins", 5);
        EXPECT_TRUE(commitUntil([] { return Preferences::SavingFails(); }));
        EXPECT_EQ(Preferences::SavingFailsBecause().cause,
                  std::filesystem::path(file).filename().string() + " cannot be read");
        EXPECT_FALSE(Preferences::SavingFailsBecause().diskFull);
        Preferences::Reset();

        EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), newest ? 777 : 700);
        Preferences::Reset();
    }

    // Of a folder that cannot be written, the cause is told as it is, for it is no full disk.
    Restart();
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    Preferences::SetInt("coins", 8);
    EXPECT_TRUE(commitUntil([] { return Preferences::SavingFails(); }));
    EXPECT_EQ(Preferences::SavingFailsBecause().cause, "Permission denied");
    EXPECT_FALSE(Preferences::SavingFailsBecause().diskFull);
    Preferences::Reset();
    chmod(folder.Path().c_str(), 0700);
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

// Each stands where a save goes: a folder blocks the renames, and a pipe or a link as the temporary file would have the
// writer wait for a reader or write outside the folder.
TEST_F(PreferencesTest, WhatIsNoFileInTheWayOfASaveIsSetAsideAndSavingGoesOn) {
    const struct {
        std::string suffix;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {".previous.json", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {".json.new", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {".json", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {".json.new", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
        {".json.new", [](const std::string& path) { std::filesystem::create_symlink(path + ".elsewhere", path); }},
    };
    for (const auto& [suffix, make] : cases) {
        SCOPED_TRACE(suffix);
        const std::string path = (folder.Path() / "preferences").string() + suffix;
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        SaveCoins(1);
        SaveCoins(2);
        Restart();
        std::filesystem::remove(path);
        make(path);
        std::vector<std::string> warnings;
        {
            const LogListener listener([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
            Preferences::SetInt("coins", 3);
            Preferences::Reset();
        }
        ASSERT_EQ(warnings,
                  std::vector<std::string>{path + " is not a file and was set aside as " + path + ".damaged."});
        EXPECT_FALSE(std::filesystem::exists(path + ".elsewhere"));

        SaveCoins(4);
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), 4);
        std::filesystem::remove(File());
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), 3);
        Preferences::Reset();
    }
}

TEST_F(PreferencesTest, APipeInPlaceOfTheFileIsSetAsideWhenLoading) {
    SaveCoins(1);
    SaveCoins(2);
    std::filesystem::remove(File());
    mkfifo(File().c_str(), 0600);
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);
    EXPECT_EQ(std::filesystem::status(File(".damaged")).type(), std::filesystem::file_type::fifo);
}

// A missing folder fails a save as a full disk does, and can be mended as easily.
TEST_F(PreferencesTest, SavingIsToldOnceWhenItBeginsToFailAndGoesOnWhenItCan) {
    const std::filesystem::path data = folder.Path() / "data";
    const Entity listener;
    int told = 0;
    Preferences::SavingFailed.Subscribe(&listener, [&] { ++told; });
    const auto commitUntil = [](const std::function<bool()>& condition) {
        for (int tries = 0; tries < 5000 && !condition(); ++tries) {
            Preferences::Commit();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };
    const auto saved = [&] { return Files::Read(data / "preferences.json").value_or(""); };

    Preferences::Attach(data);
    Preferences::SetInt("coins", 1);
    EXPECT_TRUE(commitUntil([&] { return told == 1; }));
    Preferences::SetInt("coins", 2);
    Preferences::Commit();
    std::this_thread::sleep_for(20ms);

    std::filesystem::create_directory(data);
    Preferences::SetInt("coins", 3);
    EXPECT_TRUE(commitUntil([&] { return saved().find("\"coins\": 3") != std::string::npos; }));
    Preferences::Commit();
    EXPECT_EQ(told, 1);

    // The last save may still be holding room for the next one in the folder.
    std::error_code busy;
    do {
        std::filesystem::remove_all(data, busy);
    } while (busy);
    Preferences::SetInt("coins", 4);
    EXPECT_TRUE(commitUntil([&] { return told == 2; }));
    // The game is left with nothing new to save, after the disk has room again.
    std::filesystem::create_directory(data);
    Preferences::Reset();
    Preferences::Attach(data);
    EXPECT_EQ(Preferences::GetInt("coins"), 4);
    EXPECT_EQ(told, 2);
}

// A limit on the size of files fails a save as a full disk does, without root, and is lifted as easily.
TEST_F(PreferencesTest, WhatIsPendingIsSavedSoonAfterTheDiskHasRoomWithNothingNewToSave) {
    const Entity listener;
    int told = 0;
    Preferences::SavingFailed.Subscribe(&listener, [&] { ++told; });
    SaveCoins(1);
    Restart();

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct Full {
        explicit Full(rlimit lifted) : lifted(lifted), signal(std::signal(SIGXFSZ, SIG_IGN)) {
            const rlimit full{.rlim_cur = 1000, .rlim_max = lifted.rlim_max};
            setrlimit(RLIMIT_FSIZE, &full);
        }
        ~Full() { Lift(); }
        void Lift() const {
            setrlimit(RLIMIT_FSIZE, &lifted);
            std::signal(SIGXFSZ, signal);
        }
        rlimit lifted;
        void (*signal)(int);
    } full(limit);
    Preferences::SetInt("coins", 2);
    Preferences::SetString("padding", std::string(20000, 'a'));
    for (int tries = 0; tries < 5000 && told == 0; ++tries) {
        Preferences::Commit();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(told, 1);
    const auto saves = [&](int coins) {
        return Files::Read(File()).value_or("").find(fmt::format("\"coins\": {}", coins)) != std::string::npos;
    };
    EXPECT_TRUE(saves(1));

    // The game goes on drawing frames, with nothing new to save.
    full.Lift();
    const auto start = std::chrono::steady_clock::now();
    while (!saves(2) && std::chrono::steady_clock::now() - start < 10s) {
        Preferences::Commit();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(saves(2));
    EXPECT_EQ(told, 1);
}

TEST_F(PreferencesTest, OnAFullDiskTheHeldRoomTakesTheSaveAndThePlayerHearsThatTheNextMayFail) {
    const std::string disk = OnASmallDisk();
    if (disk.empty()) return;
    const Entity listener;
    int failed = 0;
    int full = 0;
    Preferences::SavingFailed.Subscribe(&listener, [&] { ++failed; });
    Preferences::SavedOnFullDisk.Subscribe(&listener, [&] { ++full; });
    DataFolder data(disk + "/data");
    ASSERT_EQ(data.ClaimOrHandOver(""), DataFolder::Claim::Held);
    Preferences::Attach(data.Path());
    const auto saves = [&](const std::string& text) {
        return Files::Read(data.Path() + "/preferences.json").value_or("").find(text) != std::string::npos;
    };
    const auto commitUntil = [](const std::function<bool()>& holds) {
        for (int tries = 0; tries < 5000 && !holds(); ++tries) {
            Preferences::Commit();
            std::this_thread::sleep_for(1ms);
        }
        return holds();
    };
    Preferences::SetInt("coins", 1);
    ASSERT_TRUE(commitUntil([&] { return saves("\"coins\": 1"); }));
    FillTheDisk(disk + "/fill");

    Preferences::SetInt("coins", 2);
    EXPECT_TRUE(commitUntil([&] { return full == 1; }));
    EXPECT_TRUE(saves("\"coins\": 2"));
    EXPECT_FALSE(Preferences::SavingFails());
    // Once the room is spent, saving fails as it did without it, and resumes when there is room.
    Preferences::SetString("padding", std::string(2 * Files::kHeldRoom, 'a'));
    EXPECT_TRUE(commitUntil([&] { return failed == 1; }));
    EXPECT_TRUE(Preferences::SavingFails());
    EXPECT_TRUE(Preferences::SavingFailsBecause().diskFull);
    std::filesystem::remove(disk + "/fill");
    EXPECT_TRUE(commitUntil([&] { return saves("aaaa"); }));
    EXPECT_EQ(full, 1);
    EXPECT_EQ(failed, 1);
    Preferences::Reset();
    struct stat room {};
    ASSERT_EQ(stat((data.Path() + "/preferences.json.new").c_str(), &room), 0);
    EXPECT_GE(std::uintmax_t(room.st_blocks) * 512, Files::kHeldRoom);
}

// Where names can be swapped, a kill at either swap leaves a whole file at the path: the state before the save, or the
// new one. Where they cannot, a kill between the two renames leaves the new one whole in the temporary file.
TEST_F(PreferencesTest, AStateWholeOnDiskIsKeptThoughTheSaveIsKilledAtAnyOfItsRenames) {
    const std::string current = File();
    const std::string previous = folder.Path() / "preferences.previous.json";
    const struct {
        bool swaps;
        const std::string& killedAt;
        int kept;
    } cases[] = {{true, current, 2}, {true, previous, 3}, {false, previous, 2}, {false, current, 3}};
    for (const auto& [swaps, killedAt, kept] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", swaps ? "swapped" : "renamed", killedAt));
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        SaveCoins(1);
        SaveCoins(2);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::optional<TestRenames::Refused> cannotSwap;
            if (!swaps) cannotSwap.emplace(RENAME_EXCHANGE, EINVAL);
            TestRenames::killedRenamingTo = killedAt.c_str();
            SaveCoins(3);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), kept);
        // After the next save, the previous file is the state that the kill left.
        Preferences::SetInt("gems", 1);
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), kept);
        EXPECT_EQ(Preferences::GetInt("gems"), 1);
        Preferences::Reset();
        std::filesystem::remove(current);
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), kept);
        EXPECT_EQ(Preferences::GetInt("gems"), 0);
        EXPECT_FALSE(std::filesystem::exists(File(".damaged")));
        Preferences::Reset();
    }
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
