#include "backend/server/Database.h"
#include "support/DamagedFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace vmag::server {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kFrameBytes = 4096 + 24;
constexpr std::uintmax_t kLogHeaderBytes = 32;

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
        const fs::path live = folder.Path() / "live";
        fs::create_directories(live);
        Database running((live / "backend.db").string());
        Add(running, "old", 20);
        running.Run("PRAGMA wal_checkpoint(TRUNCATE)");
        Add(running, "new", 20);
        for (const char* name : {"backend.db", "backend.db-wal"}) fs::copy_file(live / name, folder.Path() / name);
    }

    static void Add(Database& database, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string id = prefix + std::to_string(i);
            database.Run("INSERT INTO users VALUES (?, ?, 1, ?, 0)",
                         {id, id + "@example.com", std::string(2000, 'x')});  // two users a page
        }
    }

    std::int64_t Users() const { return Database(file.string()).First("SELECT count(*) FROM users")->Int(0); }

    TemporaryFolder folder;
    fs::path file = folder.Path() / "backend.db";
    fs::path log = folder.Path() / "backend.db-wal";
};

TEST_F(DatabaseDamage, TheLogOfAKilledRunIsAppliedAndThenRemoved) {
    LeaveAsKilled();
    EXPECT_EQ(Users(), 40);
    EXPECT_FALSE(fs::exists(log));
}

TEST_F(DatabaseDamage, WhatACutOffWriteOrAnEarlierRoundLeavesInTheLogIsNoDamage) {
    LeaveAsKilled();
    AppendFrame(log, 0);
    AppendFrame(log, 1);
    AppendFrame(log, 3);
    EXPECT_EQ(Users(), 40);
}

TEST_F(DatabaseDamage, ADamagedFileOrLogIsToldAndLeftAsItWas) {
    const struct {
        const char* name;
        bool killed;
        std::function<void(const fs::path& file, const fs::path& log)> damage;
    } cases[] = {
        {"log cut in a frame", true, [](auto&, auto& log) { CutInHalf(log); }},
        {"log cut in its header", true, [](auto&, auto& log) { fs::resize_file(log, 20); }},
        {"log of noise", true, [](auto&, auto& log) { FillWithNoise(log); }},
        {"noise in a frame", true, [](auto&, auto& log) { FillWithNoise(log, kLogHeaderBytes + 3 * kFrameBytes, 64); }},
        {"noise over the log's header", true, [](auto&, auto& log) { FillWithNoise(log, 0, kLogHeaderBytes); }},
        {"noise over the log's checksum", true, [](auto&, auto& log) { FillWithNoise(log, 24, 8); }},
        {"file cut, with its log", true, [](auto& file, auto&) { CutInHalf(file); }},
        {"file of noise, with its log", true, [](auto& file, auto&) { FillWithNoise(file); }},
        {"file emptied, with its log", true, [](auto& file, auto&) { fs::resize_file(file, 0); }},
        {"file cut", false, [](auto& file, auto&) { CutInHalf(file); }},
        {"file of noise", false, [](auto& file, auto&) { FillWithNoise(file); }},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        for (const fs::path& path : {file, log, fs::path(log).replace_extension(".db-shm")}) fs::remove(path);
        if (damage.killed) {
            LeaveAsKilled();
        } else {
            Database closed(file.string());
            Add(closed, "old", 20);
        }
        damage.damage(file, log);
        const std::uintmax_t logSize = fs::exists(log) ? fs::file_size(log) : 0;

        EXPECT_THROW(Database(file.string()), DamagedDatabase);
        EXPECT_EQ(fs::exists(log) ? fs::file_size(log) : 0, logSize);
        fs::remove_all(folder.Path() / "live");
    }
}

}  // namespace
}  // namespace vmag::server
