#include "engine/platform/DataFiles.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"
#include "system/InPlace.h"
#include "system/Renames.h"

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

// Fills a new temporary file, and removes it again if that fails, since a full disk needs every byte back.
void WriteNewTemporary(const std::string& temporary, std::string_view bytes, int permissions) {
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

// So that the renames last through a power cut. A folder that cannot be opened to be synced, or one on a file system
// that cannot sync folders, is left as it is.
void SyncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
    const FileDescriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.IsOpen()) Require(fsync(descriptor.Number()) == 0 || errno == EINVAL, folder);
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

void ReplaceOnce(const std::string& path, std::string_view bytes, const Files::Replacing& how) {
    const std::string temporary = Files::TemporaryOf(path);
    Files::SetAsideFolder(path);
    if (!how.previous.empty()) Files::SetAsideFolder(how.previous);
    WriteNewTemporary(temporary, bytes, how.permissions);
    if (!how.previous.empty()) {
        Require(rename(path.c_str(), how.previous.c_str()) == 0 || errno == ENOENT, how.previous);
    }
    Require(rename(temporary.c_str(), path.c_str()) == 0, path);
    SyncFolderOf(path);
}

// The room held for a file that must land lies in its temporary file: real blocks beyond the end of a file that holds
// nothing, which the next save fills in place. So that save needs no new file, which a full disk may refuse, and no
// new block. Once it is in place, the file that it replaced, or the previous one, becomes the next temporary file,
// with the blocks that it held.
//
// On a full disk no block is given back, since whatever else writes to the disk, such as the back end's log, would
// take it at once: a file is not cut shorter, which would free every block beyond its new end, but ends in spaces.
constexpr std::uintmax_t kBlock = 4096;
constexpr std::uintmax_t kLowSpace = 4 * Files::kHeldRoom;

// Twice what the file holds now, so that it may grow.
std::uintmax_t RoomFor(std::size_t bytes) {
    return std::max<std::uintmax_t>(Files::kHeldRoom, (2 * bytes + kBlock - 1) / kBlock * kBlock);
}

bool HasRoom(const FileDescriptor& file) {
    struct statvfs disk {};
    return fstatvfs(file.Number(), &disk) == 0 && std::uintmax_t{disk.f_bavail} * disk.f_frsize >= kLowSpace;
}

// The least size of a file that is written in place. btrfs keeps a file of 2 KB or less in a way that cannot be
// written over on a full disk, so there a file takes one block at least, ending in spaces.
std::uintmax_t LeastSize(const FileDescriptor& file) {
    struct statfs disk {};
    return fstatfs(file.Number(), &disk) == 0 && disk.f_type == BTRFS_SUPER_MAGIC ? kBlock : 0;
}

// Makes the file end where the bytes written from its start end, or at its least size, in spaces. On a full disk it is
// not cut shorter, but ends in spaces.
void EndAt(const FileDescriptor& file, std::uintmax_t end, const std::string& path) {
    struct stat entry {};
    Require(fstat(file.Number(), &entry) == 0, path);
    auto size = static_cast<std::uintmax_t>(entry.st_size);
    const std::uintmax_t least = std::max(end, LeastSize(file));
    if (size > least && HasRoom(file)) {
        Require(ftruncate(file.Number(), static_cast<off_t>(least)) == 0, path);
        size = least;
    }
    const std::uintmax_t last = std::max(size, least);
    const std::string spaces(std::min<std::uintmax_t>(last - std::min(end, last), 64 * 1024), ' ');
    for (std::uintmax_t at = end; at < last;) {
        const ssize_t written = pwrite(file.Number(), spaces.data(), std::min<std::uintmax_t>(last - at, spaces.size()),
                                       static_cast<off_t>(at));
        Require(written > 0 || errno == EINTR, path);
        if (written > 0) at += written;
    }
}

// Holds real blocks for the room from the file's start, or as many as the disk has.
void HoldBlocks(const FileDescriptor& file, std::uintmax_t room) {
    struct stat entry {};
    if (fstat(file.Number(), &entry) != 0 || static_cast<std::uintmax_t>(entry.st_blocks) * 512 >= room) return;
    // Some file systems hold all or nothing.
    for (std::uintmax_t bytes = room; bytes >= kBlock;) {
        if (fallocate(file.Number(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0) return;
        if (errno == EINTR) continue;
        // As on a file system that cannot hold blocks beyond a file's end.
        if (errno != ENOSPC && errno != EDQUOT) return;
        bytes -= kBlock;
    }
}

// The temporary file kept by the last save, if it is a plain file of ours that no other name leads to, since it is
// written through.
FileDescriptor KeptTemporary(const std::string& temporary) {
    FileDescriptor file(open(temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat entry {};
    if (file.IsOpen() && (fstat(file.Number(), &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_nlink != 1 ||
                          entry.st_uid != geteuid())) {
        return FileDescriptor();
    }
    return file;
}

FileDescriptor NewTemporary(const std::string& temporary, int permissions) {
    FileDescriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));
    if (file.IsOpen()) InPlace::NotCopiedOnWrite(file.Number());
    return file;
}

// Empties the temporary file, made if it is missing, and holds the room for the next save in it.
void KeepRoomFor(const std::string& temporary, std::size_t bytes, int permissions) {
    FileDescriptor file = KeptTemporary(temporary);
    if (!file.IsOpen() && errno == ENOENT) file = NewTemporary(temporary, permissions);
    if (!file.IsOpen()) return;
    // Emptied at once where that gives back nothing that is missed; so also a file from an earlier version is then
    // written in place from now on.
    if (HasRoom(file) && ftruncate(file.Number(), 0) == 0) InPlace::NotCopiedOnWrite(file.Number());
    try {
        EndAt(file, 0, temporary);
    } catch (const std::system_error&) {
        return;
    }
    HoldBlocks(file, RoomFor(bytes));
}

// Fills the temporary file kept for the path, or a new one, in place, and syncs it.
void WriteTemporaryInPlace(const std::string& temporary, std::string_view bytes, int permissions) {
    FileDescriptor file = KeptTemporary(temporary);
    if (!file.IsOpen()) {
        Files::MakeRoomFor(temporary, fs::file_type::regular);
        file = NewTemporary(temporary, permissions);
        Require(file.IsOpen(), temporary);
    }
    fchmod(file.Number(), permissions);
    HoldBlocks(file, RoomFor(bytes.size()));
    try {
        WriteAll(file, bytes, temporary);
        EndAt(file, bytes.size(), temporary);
        Require(fsync(file.Number()) == 0, temporary);
    } catch (const std::system_error&) {
        // Left holding nothing, as the next save expects.
        try {
            EndAt(file, 0, temporary);
        } catch (const std::system_error&) {
        }
        throw;
    }
}

// Either swap puts a whole file at the path: the new one, then the one it replaced as the previous one. Where the
// file system cannot swap, or the path is free, the renames of ReplaceOnce.
void ReplaceInPlace(const std::string& path, std::string_view bytes, const Files::Replacing& how) {
    const std::string temporary = Files::TemporaryOf(path);
    Files::SetAsideFolder(path);
    if (!how.previous.empty()) Files::SetAsideFolder(how.previous);
    WriteTemporaryInPlace(temporary, bytes, how.permissions);
    if (Renames::Exchange(temporary.c_str(), path.c_str())) {
        if (!how.previous.empty() && !Renames::Exchange(temporary.c_str(), how.previous.c_str())) {
            Require(errno == ENOENT && rename(temporary.c_str(), how.previous.c_str()) == 0, how.previous);
        }
    } else {
        Require(errno == ENOENT || Renames::Unsupported(errno), path);
        if (!how.previous.empty()) {
            Require(rename(path.c_str(), how.previous.c_str()) == 0 || errno == ENOENT, how.previous);
        }
        Require(rename(temporary.c_str(), path.c_str()) == 0, path);
    }
    // The first save has no previous file, nor one to take for the next temporary file: it is written as the
    // previous one too, so that each of the three holds room before the disk may fill.
    struct stat entry {};
    if (!how.previous.empty() && lstat(how.previous.c_str(), &entry) != 0 && errno == ENOENT) {
        try {
            WriteTemporaryInPlace(temporary, bytes, how.permissions);
            if (!Renames::WithoutReplacing(temporary.c_str(), how.previous.c_str())) unlink(temporary.c_str());
        } catch (const std::system_error&) {
        }
    }
    SyncFolderOf(path);
    KeepRoomFor(temporary, bytes.size(), how.permissions);
}

// Whether the disk was nearly full after a save that must land, so that the next one may find no room; and whether
// the player has been told so since it last had room.
std::atomic<bool> diskFull = false;
std::atomic<bool> landedOnFullDisk = false;

void NoteSpaceBeside(const std::string& path) {
    struct statvfs disk {};
    if (statvfs(fs::path(path).parent_path().c_str(), &disk) != 0) return;
    const std::uintmax_t free = std::uintmax_t{disk.f_bavail} * disk.f_frsize;
    if (free < kLowSpace) {
        if (!diskFull.exchange(true)) landedOnFullDisk = true;
    } else if (free >= 2 * kLowSpace) {
        diskFull = false;
    }
}

// The writes of WriteInBackground, one after the other. What is asked before the program ends is still written.
class BackgroundWrites {
public:
    Task<bool> Add(std::string path, std::string bytes) {
        Write write{std::move(path), std::move(bytes), {}, std::make_unique<PendingWork>()};
        Task<bool> written = write.promise.GetTask();
        {
            const std::lock_guard lock(m_mutex);
            if (!m_writer.joinable()) m_writer = std::thread([this] { WriteUntilClosed(); });
            m_waiting.push_back(std::move(write));
        }
        m_wake.notify_one();
        return written;
    }

    ~BackgroundWrites() {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_one();
        if (m_writer.joinable()) m_writer.join();
    }

private:
    struct Write {
        std::string path;
        std::string bytes;
        Promise<bool> promise;
        std::unique_ptr<PendingWork> pending;
    };

    void WriteUntilClosed() {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_closing || !m_waiting.empty(); });
            if (m_waiting.empty()) return;
            Write write = std::move(m_waiting.front());
            m_waiting.pop_front();
            lock.unlock();
            write.promise.Resolve(Files::WriteAtomically(write.path, write.bytes));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Write> m_waiting;
    bool m_closing = false;
    std::thread m_writer;
};

}  // namespace

std::string Files::TemporaryOf(const std::string& path) {
    return path + ".new";
}

void Files::Replace(const std::string& path, std::string_view bytes, const Replacing& how) {
    if (!how.mustLand) return ReplaceOnce(path, bytes, how);
    ReplaceInPlace(path, bytes, how);
    NoteSpaceBeside(path);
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

Task<bool> Files::WriteInBackground(std::string path, std::string bytes) {
    static BackgroundWrites writes;
    return writes.Add(std::move(path), std::move(bytes));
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

void Files::HoldRoomFor(const std::string& path, std::size_t bytes, int permissions) {
    KeepRoomFor(TemporaryOf(path), bytes, permissions);
}

bool Files::TakeLandedOnFullDisk() {
    return landedOnFullDisk.exchange(false);
}

bool Files::SetAside(const std::string& path, std::string_view problem) {
    std::string aside = path + ".damaged";
    bool moved = false;
    for (int number = 2; !(moved = Renames::WithoutReplacing(path.c_str(), aside.c_str())) && errno == EEXIST;
         ++number) {
        aside = fmt::format("{}.damaged{}", path, number);
    }
    Log::Warning("{} {}{}.", path, problem, moved ? " and was set aside as " + aside : "");
    return moved;
}

}  // namespace vmag
