#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"
#include "support/ThisTestAgain.h"

namespace vmag {

// Set in the copy of a test that runs on a small disk, to where the disk is.
constexpr char kSmallDiskVariable[] = "VORMAGANT_SMALL_DISK";
// How the copy tells that it could not mount one.
constexpr int kNoSmallDisk = 77;

// The file systems that a small disk can have: a tmpfs, or one on an image of its own on a loop device.
struct DiskKind {
    const char* fileSystem;
    // Of the tmpfs, or of the image: the least that mkfs makes of each.
    const char* size;
};
constexpr DiskKind kTmpfs{"tmpfs", "2m"};
constexpr DiskKind kExt4{"ext4", "16M"};
constexpr DiskKind kBtrfs{"btrfs", "114M"};
constexpr DiskKind kXfs{"xfs", "300M"};

namespace detail {

inline bool Run(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, arguments[0], &quiet, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    while (started && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In the copy of the test: mounts the disk, or tells why not in the file `why`.
inline bool Mount(const std::string& disk, const DiskKind& kind, const std::string& image, const std::string& why) {
    const auto writeFile = [](const char* file, const std::string& text) {
        const int descriptor = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = write(descriptor, text.data(), text.size()) == std::ssize(text);
        close(descriptor);
        return written;
    };
    const auto fail = [&](const std::string& reason) {
        writeFile(why.c_str(), reason);
        return false;
    };
    const bool tmpfs = std::string(kind.fileSystem) == "tmpfs";
    if (!tmpfs && geteuid() != 0) return fail("A loop device needs root.");
    // A user namespace maps the user to its root, who may mount a tmpfs there.
    const std::string user = "0 " + std::to_string(getuid()) + " 1";
    const std::string group = "0 " + std::to_string(getgid()) + " 1";
    const bool mayMount =
        geteuid() == 0 ? unshare(CLONE_NEWNS) == 0
                       : unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeFile("/proc/self/setgroups", "deny") &&
                             writeFile("/proc/self/uid_map", user) && writeFile("/proc/self/gid_map", group);
    // Private, so that the mount stays in this namespace and ends with it.
    if (!mayMount || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return fail(std::string("No namespace of its own: ") + std::strerror(errno) +
                    ". This needs root, or user namespaces.");
    }
    if (tmpfs) {
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, (std::string("size=") + kind.size).c_str()) == 0) return true;
        return fail(std::string("No tmpfs: ") + std::strerror(errno));
    }
    const std::string mkfs = std::string("mkfs.") + kind.fileSystem;
    if (!Run({"truncate", "-s", kind.size, image}) || !Run({mkfs, "-q", image})) {
        return fail("No " + std::string(kind.fileSystem) + " image can be made: is " + mkfs + " installed?");
    }
    // The loop device goes when the namespace, and its mount, do.
    if (!Run({"mount", "-t", kind.fileSystem, "-o", "loop", image, disk})) {
        return fail("The " + std::string(kind.fileSystem) + " image cannot be mounted on a loop device.");
    }
    return true;
}

}  // namespace detail

// A disk of its own, so that a test can fill it without filling the machine's: a small tmpfs, or a small image of
// another file system, mounted where only the copy of the test that runs on it and the processes it starts can see
// it, as a root or a user namespace allows (a loop device needs root).
//
// The test begins with `const std::string disk = OnASmallDisk(); if (disk.empty()) return;`. In its own process, that
// runs the test again in a process of its own and takes its outcome; in that copy, it mounts the disk and returns
// where it is. The test is skipped, saying why, where the disk cannot be made.
inline std::string OnASmallDisk(const DiskKind& kind = kTmpfs) {
    if (const char* disk = std::getenv(kSmallDiskVariable)) {
        const std::filesystem::path place = std::filesystem::path(disk).parent_path();
        if (!detail::Mount(disk, kind, place / "image", place / "why")) {
            std::fflush(nullptr);
            _exit(kNoSmallDisk);
        }
        return disk;
    }

    const TemporaryFolder place;
    const std::filesystem::path disk = place.Path() / "disk";
    std::filesystem::create_directory(disk);
    const std::optional<int> copy = RunThisTestAgain(std::string(kSmallDiskVariable) + "=" + disk.string());
    if (!copy) return "";
    const int status = *copy;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSmallDisk) {
        std::string why;
        std::getline(std::ifstream(place.Path() / "why"), why);
        [&] { GTEST_SKIP() << "No small " << kind.fileSystem << " disk can be mounted here. " << why; }();
        return "";
    }
    EXPECT_FALSE(WIFSIGNALED(status)) << "on a small disk, the test was killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "on a small disk, the test failed as told above";
    return "";
}

// Fills the disk of the folder with a file of that name, to the last block: most of it at once, as a large disk
// would take long to fill block by block.
inline void FillTheDisk(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    struct statvfs disk {};
    struct stat filled {};
    if (fstatvfs(descriptor, &disk) == 0 && fstat(descriptor, &filled) == 0) {
        const off_t free = static_cast<off_t>(disk.f_bavail * disk.f_frsize);
        if (free > (1 << 20)) fallocate(descriptor, 0, filled.st_size, free - (1 << 20));
    }
    const std::string block(4096, 'x');
    for (size_t size = block.size(); size > 0;) {
        if (write(descriptor, block.data(), size) >= 0) continue;
        if (errno != ENOSPC && errno != EINTR) break;
        if (errno == ENOSPC) size /= 2;
    }
    close(descriptor);
}

}  // namespace vmag
