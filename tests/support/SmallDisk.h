#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"

namespace vmag {

// Set in the copy of a test that runs on a small disk, to where the disk is.
constexpr char kSmallDiskVariable[] = "VORMAGANT_SMALL_DISK";
// How the copy tells that it could not mount one.
constexpr int kNoSmallDisk = 77;

// A disk of its own, so that a test can fill it without filling the machine's: a small tmpfs, mounted where only the
// copy of the test that runs on it and the processes it starts can see it, as a root or a user namespace allows.
//
// The test begins with `const std::string disk = OnASmallDisk(); if (disk.empty()) return;`. In its own process, that
// runs the test again in a process of its own and takes its outcome; in that copy, it mounts the disk and returns
// where it is.
inline std::string OnASmallDisk(const char* size = "size=2m") {
    if (const char* disk = std::getenv(kSmallDiskVariable)) {
        const auto writeFile = [](const char* file, const std::string& text) {
            const int descriptor = open(file, O_WRONLY | O_CLOEXEC);
            const bool written = write(descriptor, text.data(), text.size()) == std::ssize(text);
            close(descriptor);
            return written;
        };
        // A user namespace maps the user to its root, who may mount there.
        const std::string user = "0 " + std::to_string(getuid()) + " 1";
        const std::string group = "0 " + std::to_string(getgid()) + " 1";
        const bool mayMount =
            geteuid() == 0 ? unshare(CLONE_NEWNS) == 0
                           : unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeFile("/proc/self/setgroups", "deny") &&
                                 writeFile("/proc/self/uid_map", user) && writeFile("/proc/self/gid_map", group);
        // Private, so that the mount stays in this namespace and ends with it.
        if (!mayMount || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk, "tmpfs", 0, size) != 0) {
            std::perror("cannot mount a small disk");
            std::fflush(nullptr);
            _exit(kNoSmallDisk);
        }
        return disk;
    }

    const TemporaryFolder disk;
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    std::vector<std::string> variables = {std::string(kSmallDiskVariable) + "=" + disk.Path().string()};
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t copy = 0;
    if (posix_spawn(&copy, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) {
        ADD_FAILURE() << "cannot start " << filter;
        return "";
    }
    int status = 0;
    while (waitpid(copy, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSmallDisk) {
        [] { GTEST_SKIP() << "No small disk can be mounted here: this needs root, or user namespaces."; }();
        return "";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "on a small disk, the test failed as told above";
    return "";
}

// Fills the disk of the folder with a file of that name, to the last block.
inline void FillTheDisk(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const std::string block(4096, 'x');
    for (size_t size = block.size(); size > 0;) {
        if (write(descriptor, block.data(), size) >= 0) continue;
        if (errno != ENOSPC && errno != EINTR) break;
        if (errno == ENOSPC) size /= 2;
    }
    close(descriptor);
}

}  // namespace vmag
