#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "support/ThisTestAgain.h"

namespace vmag {

// Set in the copy of a test that runs as a player.
constexpr char kAsAPlayerVariable[] = "VORMAGANT_AS_A_PLAYER";
// How the copy tells that it could not become one.
constexpr int kNoPlayer = 78;

// Runs the rest of the test as a user without root's rights, for whom a file's mode counts, as it does for a player.
// Root reads a file of mode 000, so where the test runs as root it runs again in a process of its own, which hands
// the given folders to the user "nobody" and becomes that user; a test run by a user runs as it is.
//
// The test begins with `if (!AsAPlayer({folder})) return;`, which is true where the rest of the test is to run.
inline bool AsAPlayer(const std::vector<std::filesystem::path>& handedOver) {
    if (geteuid() != 0) return true;
    if (std::getenv(kAsAPlayerVariable)) {
        const passwd* player = getpwnam("nobody");
        bool handed = player != nullptr;
        for (const std::filesystem::path& folder : handedOver) {
            handed = handed && chown(folder.c_str(), player->pw_uid, player->pw_gid) == 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                handed = handed && lchown(entry.path().c_str(), player->pw_uid, player->pw_gid) == 0;
            }
        }
        // setresuid reaches every thread of the process.
        if (!handed || setgroups(0, nullptr) != 0 || setresgid(player->pw_gid, player->pw_gid, player->pw_gid) != 0 ||
            setresuid(player->pw_uid, player->pw_uid, player->pw_uid) != 0) {
            std::perror("cannot become the user nobody");
            std::fflush(nullptr);
            _exit(kNoPlayer);
        }
        // The game's own files must be open to that user as well, as they are to a player of an install.
        const std::string content = Files::ContentPath("");
        if (access(content.c_str(), R_OK | X_OK) != 0 || access("/proc/self/exe", R_OK) != 0) {
            std::perror(("the user nobody cannot read " + content).c_str());
            std::fflush(nullptr);
            _exit(kNoPlayer);
        }
        if (!handedOver.empty()) setenv("HOME", handedOver.front().c_str(), 1);
        return true;
    }

    const std::optional<int> copy = RunThisTestAgain(std::string(kAsAPlayerVariable) + "=1");
    if (!copy) return false;
    const int status = *copy;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoPlayer) {
        [] {
            GTEST_SKIP() << "Root cannot become the user nobody here, or that user cannot read the game's files; and "
                            "root reads what a player cannot.";
        }();
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as a player, the test failed as told above";
    return false;
}

}  // namespace vmag
