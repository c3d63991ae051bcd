#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;

void Require(bool succeeded, const std::string& path) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), path);
}

void WriteAll(const FileDescriptor& file, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = write(file.Number(), bytes.data(), bytes.size());
        Require(written >= 0 || errno == EINTR, path);
        if (written > 0) bytes.remove_prefix(written);
    }
}

// Fills the temporary file, and removes it again if that fails, since a full disk needs every byte back.
void WriteTemporary(const std::string& temporary, std::string_view bytes, int permissions) {
    Files::MakeRoomFor(temporary, fs::file_type::regular);
    // Exclusive, so that nothing that appeared since is followed or reused.
    const FileDescriptor file(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));
    Require(file.IsOpen(), temporary);
    try {
        WriteAll(file, bytes, temporary);
        Require(fsync(file.Number()) == 0, temporary);
    } catch (const std::system_error&) {
        unlink(temporary.c_str());
        throw;
    }
}

// So that the renames last through a power cut.
void SyncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
    const FileDescriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.IsOpen()) fsync(descriptor.Number());
}

std::string_view Kind(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a pipe";
        default: return "a file";
    }
}

fs::file_type TypeOf(const struct stat& entry) {
    if (S_ISREG(entry.st_mode)) return fs::file_type::regular;
    if (S_ISDIR(entry.st_mode)) return fs::file_type::directory;
    if (S_ISFIFO(entry.st_mode)) return fs::file_type::fifo;
    if (S_ISLNK(entry.st_mode)) return fs::file_type::symlink;
    return fs::file_type::unknown;
}

// The rename that keeps what is at `to`, or where the file system cannot promise that, one that looks first.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat taken {};
    if (lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

void ReplaceOnce(const std::string& path, std::string_view bytes, const Files::Replacing& how) {
    const std::string temporary = Files::TemporaryOf(path);
    Files::SetAsideFolder(path);
    if (!how.previous.empty()) Files::SetAsideFolder(how.previous);
    WriteTemporary(temporary, bytes, how.permissions);
    if (!how.previous.empty()) {
        Require(rename(path.c_str(), how.previous.c_str()) == 0 || errno == ENOENT, how.previous);
    }
    Require(rename(temporary.c_str(), path.c_str()) == 0, path);
    SyncFolderOf(path);
}

bool IsFull(const std::system_error& error) {
    return error.code().value() == ENOSPC || error.code().value() == EDQUOT;
}

// The room held for what must land. Writers on any thread share it.
struct HeldRoom {
    std::mutex mutex;
    std::string path;
    bool taken = false;  // since a write first took some of it, until it is whole again
    std::atomic<bool> givenUp = false;
} held;

constexpr std::uintmax_t kBlock = 4096;

std::uintmax_t BytesIn(const struct stat& entry) {
    return static_cast<std::uintmax_t>(entry.st_blocks) * 512;
}

// Makes the file of the held room whole, unless the disk lacks as much room again, which a save may need soon.
void KeepRoom(const std::string& path) {
    struct stat entry {};
    std::uintmax_t holds = 0;
    if (lstat(path.c_str(), &entry) == 0) {
        if (!S_ISREG(entry.st_mode) && !Files::SetAside(path, "is not a file")) return;
        if (S_ISREG(entry.st_mode)) holds = BytesIn(entry);
    }
    if (holds >= Files::kHeldRoom) {
        held.taken = false;
        return;
    }
    struct statvfs disk {};
    const std::string folder = fs::path(path).parent_path();
    if (statvfs(folder.c_str(), &disk) != 0) return;
    const std::uintmax_t free = std::uintmax_t{disk.f_bavail} * disk.f_frsize;
    if (free < 2 * Files::kHeldRoom - holds) return;
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) return;
    // Real blocks, since a file with holes holds no room.
    if (const int failed = posix_fallocate(file.Number(), 0, Files::kHeldRoom); failed != 0) {
        Log::Info("No room can be held in {}: {}.", path, std::strerror(failed));
        unlink(path.c_str());
        return;
    }
    if (held.taken) Log::Info("Room for saves is held again in {}.", path);
    held.taken = false;
}

// Gives up as many bytes of the held room, or what is left of it, and tells whether there was any. Only what a write
// needs, since whatever else writes to the disk, such as the database's log, can take what is given up.
bool GiveUpRoom(std::uintmax_t bytes) {
    const std::lock_guard lock(held.mutex);
    struct stat entry {};
    if (held.path.empty() || lstat(held.path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode) || BytesIn(entry) == 0) {
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(entry.st_size);
    const std::uintmax_t kept = size > bytes ? (size - bytes) / kBlock * kBlock : 0;
    if (kept == 0 ? unlink(held.path.c_str()) != 0 : truncate(held.path.c_str(), static_cast<off_t>(kept)) != 0) {
        return false;
    }
    if (!std::exchange(held.taken, true)) {
        Log::Warning("The disk is full, so saves take the room held in {}.", held.path);
        held.givenUp = true;
    }
    return true;
}

}  // namespace

std::string Files::TemporaryOf(const std::string& path) {
    return path + ".new";
}

void Files::Replace(const std::string& path, std::string_view bytes, const Replacing& how) {
    // On a full disk, a file that must land takes the blocks that it fills, then twice as many, and so on until it is
    // written or the room is gone.
    for (std::uintmax_t needed = std::max<std::uintmax_t>(1, (bytes.size() + kBlock - 1) / kBlock) * kBlock;;
         needed *= 2) {
        try {
            ReplaceOnce(path, bytes, how);
            break;
        } catch (const std::system_error& error) {
            if (!how.mustLand || !IsFull(error) || !GiveUpRoom(needed)) throw;
        }
    }
    const std::lock_guard lock(held.mutex);
    if (!held.path.empty()) KeepRoom(held.path);
}

bool Files::WriteAtomically(const std::string& path, std::string_view bytes, const Replacing& how) {
    try {
        std::error_code ignored;
        fs::create_directories(fs::path(path).parent_path(), ignored);
        Replace(path, bytes, how);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::error_code Files::MakeFolders(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) return {};
    struct stat entry {};
    if (lstat(path.c_str(), &entry) == 0) SetAside(path, "is not a folder");
    fs::create_directories(path, error);
    return error;
}

void Files::MakeRoomFor(const std::string& path, fs::file_type type) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0) return;
    if (TypeOf(entry) == type) {
        unlink(path.c_str());
    } else {
        SetAside(path, fmt::format("is not {}", Kind(type)));
    }
}

void Files::SetAsideFolder(const std::string& path) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode)) SetAside(path, "is not a file");
}

void Files::HoldRoom(const std::string& path) {
    const std::lock_guard lock(held.mutex);
    held.path = path;
    if (!path.empty()) KeepRoom(path);
}

bool Files::TakeRoomGivenUp() {
    return held.givenUp.exchange(false);
}

bool Files::SetAside(const std::string& path, std::string_view problem) {
    std::string aside = path + ".damaged";
    bool moved = false;
    for (int number = 2; !(moved = RenameWithoutReplacing(path, aside)) && errno == EEXIST; ++number) {
        aside = fmt::format("{}.damaged{}", path, number);
    }
    Log::Warning("{} {}{}.", path, problem, moved ? " and was set aside as " + aside : "");
    return moved;
}

}  // namespace vmag
