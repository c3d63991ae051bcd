#include "backend/server/Database.h"
#include "support/DamagedFiles.h"
#include "support/Renames.h"
#include "support/SmallDisk.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace vmag::server {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kPageBytes = 4096;
constexpr std::uintmax_t kFrameBytes = kPageBytes + 24;
constexpr std::uintmax_t kLogHeaderBytes = 32;

std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A frame that repeats the log's last one, with its first salt lowered by `roundsAgo` and no commit.
void AppendFrame(const fs::path& log, std::uint32_t roundsAgo) {
    std::string frame(kFrameBytes, '\0');
    std::ifstream(log, std::ios::binary)
        .seekg(-static_cast<std::streamoff>(kFrameBytes), std::ios::end)
        .read(frame.data(), kFrameBytes);
    std::fill_n(frame.begin() + 4, 4, '\0');
    std::uint32_t salt = 0;
    for (int i = 8; i < 12; ++i) salt = salt << 8 | static_cast<unsigned char>(frame[i]);
    salt -= roundsAgo;
    for (int i = 11; i >= 8; --i, salt >>= 8) frame[i] = static_cast<char>(salt & 0xff);
    std::ofstream(log, std::ios::binary | std::ios::app) << frame;
}

class DatabaseDamage : public testing::Test {
protected:
    // Leaves the files as a run that was killed leaves them: the older users in the file, the newer ones only in the
    // log beside it.
    void LeaveAsKilled() {
        Database running((live / "backend.db").string());
        Add(running, "old", 20);
        running.Run("PRAGMA wal_checkpoint(TRUNCATE)");
        Add(running, "new", 20);
        for (const char* name : {"backend.db", "backend.db-wal"}) fs::copy_file(live / name, folder.Path() / name);
    }

    // What a run leaves that is killed while it writes its last change, one user: the log before that change, the
    // log after it, and where the change's last frame begins, which holds its commit. In a log that was used before,
    // the older frames that a new round has not yet written over are still there.
    struct Killed {
        std::string before, after;
        std::uintmax_t lastFrame;
    };
    Killed KillInLastChange(bool reusedLog) {
        Database running((live / "backend.db").string());
        Add(running, "old", 20);
        running.Run(reusedLog ? "PRAGMA wal_checkpoint(PASSIVE)" : "PRAGMA wal_checkpoint(TRUNCATE)");
        Add(running, "new", 3);
        fs::copy_file(live / "backend.db", file);
        Killed killed{.before = Contents(live / "backend.db-wal")};
        Add(running, "last", 1);
        killed.after = Contents(live / "backend.db-wal");
        const std::int64_t frames = running.First("PRAGMA wal_checkpoint(PASSIVE)")->Int(1);
        killed.lastFrame = kLogHeaderBytes + (frames - 1) * kFrameBytes;
        return killed;
    }

    static void Add(Database& database, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string id = prefix + std::to_string(i);
            database.Run("INSERT INTO users VALUES (?, ?, 1, ?, 0)",
                         {id, id + "@example.com", std::string(2000, 'x')});  // two users a page
        }
    }

    std::int64_t Users() const { return Database(file.string()).First("SELECT count(*) FROM users")->Int(0); }

    void Clear() {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry);
        fs::create_directories(live);
    }

    TemporaryFolder folder;
    fs::path live = folder.Path() / "live";
    fs::path file = folder.Path() / "backend.db";
    fs::path log = folder.Path() / "backend.db-wal";

    void SetUp() override { fs::create_directories(live); }
};

TEST_F(DatabaseDamage, TheLogOfAKilledRunIsAppliedAndThenRemoved) {
    LeaveAsKilled();
    EXPECT_EQ(Users(), 40);
    EXPECT_FALSE(fs::exists(log));
}

// A kill between the two writes of a frame, its header and its page, a full disk, or a power cut that leaves zeros
// where the last change was to be: SQLite passes over what follows the last whole change, and keeps every change
// before.
TEST_F(DatabaseDamage, WhatAnUnfinishedWriteLeavesInTheLogKeepsEveryFinishedChange) {
    const struct {
        const char* name;
        bool reusedLog;
        std::function<std::string(const Killed&)> leave;
    } cases[] = {
        {"log cut in a frame", false,
         [](const Killed& killed) { return killed.after.substr(0, killed.lastFrame + 24 + 1000); }},
        {"log cut after a frame's header", false,
         [](const Killed& killed) { return killed.after.substr(0, killed.lastFrame + 24); }},
        {"zeros in place of the last change", false,
         [](const Killed& killed) {
             return killed.before + std::string(killed.after.size() - killed.before.size(), '\0');
         }},
        {"a commit's header in a log used before", true,
         [](const Killed& killed) {
             return killed.after.substr(0, killed.lastFrame + 24) + killed.before.substr(killed.lastFrame + 24);
         }},
    };
    for (const auto& leftover : cases) {
        SCOPED_TRACE(leftover.name);
        Clear();
        const Killed killed = KillInLastChange(leftover.reusedLog);
        if (leftover.reusedLog) {
            ASSERT_LT(killed.lastFrame + 24, killed.before.size()) << "older frames follow";
        }
        Write(log, leftover.leave(killed));
        std::int64_t users = 0;
        EXPECT_NO_THROW(users = Users());
        EXPECT_EQ(users, 23);
    }

    Clear();
    LeaveAsKilled();
    AppendFrame(log, 0);
    AppendFrame(log, 1);
    AppendFrame(log, 3);
    AppendFrame(log, 70'000);  // a round of long ago
    EXPECT_EQ(Users(), 40);
}

// A log that is itself damaged loses what SQLite cannot read of it, and SQLite keeps the file whole.
TEST_F(DatabaseDamage, ADamagedLogIsPassedOverAsSQLiteRecoversIt) {
    const struct {
        const char* name;
        std::function<void(const fs::path& log)> damage;
    } cases[] = {
        {"log cut in half", [](auto& log) { CutInHalf(log); }},
        {"log cut in its header", [](auto& log) { fs::resize_file(log, 20); }},
        {"log of noise", [](auto& log) { FillWithNoise(log); }},
        {"noise in a frame", [](auto& log) { FillWithNoise(log, kLogHeaderBytes + 3 * kFrameBytes, 64); }},
        {"noise over the log's header", [](auto& log) { FillWithNoise(log, 0, kLogHeaderBytes); }},
        {"noise over the log's checksum", [](auto& log) { FillWithNoise(log, 24, 8); }},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        Clear();
        LeaveAsKilled();
        damage.damage(log);
        EXPECT_GE(Users(), 20);
        EXPECT_EQ(Database(file.string()).First("PRAGMA integrity_check")->Text(0), "ok");
    }
}

TEST_F(DatabaseDamage, ADamagedFileIsToldAndLeftAsItWasFound) {
    const struct {
        const char* name;
        bool killed;
        std::function<void(const fs::path& file)> damage;
    } cases[] = {
        {"file cut, with its log", true, [](auto& file) { CutInHalf(file); }},
        {"file of noise, with its log", true, [](auto& file) { FillWithNoise(file); }},
        {"file emptied, with its log", true, [](auto& file) { fs::resize_file(file, 0); }},
        {"file cut", false, [](auto& file) { CutInHalf(file); }},
        {"file of noise", false, [](auto& file) { FillWithNoise(file); }},
        {"noise over all but the first page", false, [](auto& file) { FillWithNoise(file, kPageBytes); }},
        {"noise over a page", false, [](auto& file) { FillWithNoise(file, 4 * kPageBytes, kPageBytes); }},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        Clear();
        if (damage.killed) {
            LeaveAsKilled();
        } else {
            Database closed(file.string());
            Add(closed, "old", 20);
        }
        damage.damage(file);
        const std::string found = Contents(file), foundLog = Contents(log);

        EXPECT_THROW(Database(file.string()), DamagedDatabase);
        EXPECT_TRUE(Contents(file) == found);
        EXPECT_TRUE(Contents(log) == foundLog);
    }
}

TEST_F(DatabaseDamage, SettingAsideMovesTheFileWithWhatBelongsToItAndOverNothing) {
    LeaveAsKilled();
    Write(folder.Path() / "backend.db.damaged", "older");
    Write(folder.Path() / "backend.db-journal", "journal");
    Write(folder.Path() / "backend.db-shm", "index");
    const std::string found = Contents(file), foundLog = Contents(log);

    EXPECT_EQ(Database::SetAside(file.string()), file.string() + ".damaged2");
    EXPECT_EQ(Contents(folder.Path() / "backend.db.damaged2"), found);
    EXPECT_EQ(Contents(folder.Path() / "backend.db-wal.damaged2"), foundLog);
    EXPECT_EQ(Contents(folder.Path() / "backend.db-journal.damaged2"), "journal");
    EXPECT_EQ(Contents(folder.Path() / "backend.db.damaged"), "older");
    for (const char* gone : {"backend.db", "backend.db-wal", "backend.db-journal", "backend.db-shm"}) {
        EXPECT_FALSE(fs::exists(folder.Path() / gone)) << gone;
    }
    EXPECT_EQ(Users(), 0);

    // A folder in the file's place, and an empty log, as a failed start leaves it.
    fs::remove(file);
    fs::create_directories(file / "inside");
    Write(log, "");
    EXPECT_EQ(Database::SetAside(file.string()), file.string() + ".damaged3");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "backend.db.damaged3" / "inside"));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(folder.Path() / "backend.db-wal.damaged3"));
}

// Some file systems, FUSE ones among them, cannot refuse to replace: there it looks first, and still replaces nothing.
TEST_F(DatabaseDamage, SettingAsideWorksWhereARenameCannotRefuseToReplace) {
    for (const int answer : {EINVAL, ENOSYS}) {
        SCOPED_TRACE(answer);
        Clear();
        LeaveAsKilled();
        Write(folder.Path() / "backend.db.damaged", "older");
        const std::string found = Contents(file), foundLog = Contents(log);
        const TestRenames::Refused cannotRefuse(RENAME_NOREPLACE, answer);
        EXPECT_EQ(Database::SetAside(file.string()), file.string() + ".damaged2");
        EXPECT_EQ(Contents(folder.Path() / "backend.db.damaged2"), found);
        EXPECT_EQ(Contents(folder.Path() / "backend.db-wal.damaged2"), foundLog);
        EXPECT_EQ(Contents(folder.Path() / "backend.db.damaged"), "older");
        EXPECT_FALSE(fs::exists(file));
    }
}

// SQLite maps the index of its log into memory, and on a full btrfs disk a write there killed the program (SIGBUS).
TEST(DatabaseOnAFullDisk, RefusesWhatItCannotKeepAndKeepsWhatItHad) {
    const std::string disk = OnASmallDisk(kBtrfs);
    if (disk.empty()) return;
    Database database(disk + "/backend.db");
    const auto add = [&](int user) {
        const std::string id = "user" + std::to_string(user);
        database.Run("INSERT INTO users VALUES (?, ?, 1, ?, 0)", {id, id + "@example.com", std::string(2000, 'x')});
    };
    for (int user = 0; user < 10; ++user) add(user);
    FillTheDisk(disk + "/fill");
    int refused = 0;
    for (int user = 10; user < 200; ++user) {
        try {
            add(user);
        } catch (const std::runtime_error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GE(database.First("SELECT count(*) FROM users")->Int(0), 10);
}

// What the process has read through the system, from the page cache or the disk.
std::uintmax_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uintmax_t bytes = 0;
    while (io >> name >> bytes && name != "rchar:") {
    }
    return bytes;
}

// A large database starts at once, and damage past what the start reads is found by reading the whole file alongside.
TEST_F(DatabaseDamage, AStartOnlyOpensAndTheWholeFileIsCheckedAlongside) {
    {
        Database filled(file.string());
        filled.Atomically([&] { Add(filled, "old", 4000); });  // 8 MB
    }
    const auto checkWhole = [&] { return Database::WholeCheck(file.string()).Run(); };
    EXPECT_EQ(checkWhole(), "ok");
    std::uintmax_t before = BytesRead();
    Database(file.string(), Database::StartCheck::Shape);
    EXPECT_LT(BytesRead() - before, 256'000u);
    before = BytesRead();
    Database(file.string(), Database::StartCheck::Whole);
    EXPECT_GT(BytesRead() - before, fs::file_size(file));

    Database::WholeCheck stopped(file.string());
    stopped.Stop();
    EXPECT_EQ(stopped.Run(), std::nullopt);

    FillWithNoise(file, fs::file_size(file) / 2, kPageBytes);
    EXPECT_THROW(Database(file.string(), Database::StartCheck::Whole), DamagedDatabase);
    std::optional<std::string> verdict;
    EXPECT_NO_THROW(verdict = checkWhole());
    EXPECT_THAT(verdict, testing::Optional(testing::Not("ok")));
    // Opening it changes nothing of what the check finds.
    EXPECT_NO_THROW(Database(file.string(), Database::StartCheck::Shape));
    EXPECT_EQ(checkWhole(), verdict);

    // What opening reads is still checked.
    FillWithNoise(file, 0, kPageBytes);
    EXPECT_THROW(Database(file.string(), Database::StartCheck::Shape), DamagedDatabase);
}

// A link in the file's place that leads to no file names a database that is elsewhere, as on a disk that is not
// mounted: a new one at its end would begin with no accounts, so the link is refused and named, and nothing is made.
TEST_F(DatabaseDamage, ALinkToNoFileIsRefusedAndNamed) {
    const fs::path target = live / "backend.db";
    fs::create_symlink(target, file);
    try {
        Database opened(file.string());
        ADD_FAILURE() << "opened through the link";
    } catch (const std::runtime_error& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr(file.string() + " is a link to " + target.string() +
                                                       ", where there is no file"));
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(file));

    // A link to a database is followed, and one made in its place by another is opened.
    Database(target.string()).Run("INSERT INTO users VALUES ('a', 'a@example.com', 1, '', 0)");
    EXPECT_EQ(Users(), 1);
}

}  // namespace
}  // namespace vmag::server
