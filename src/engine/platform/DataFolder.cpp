#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/platform/DataFiles.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;

// The holder may be just starting or just leaving, so a claim keeps trying for two seconds.
constexpr int kClaimAttempts = 100;
constexpr std::chrono::milliseconds kClaimPause{20};

}  // namespace

std::string DataFolder::DefaultPath(const std::string& name) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / name;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share" / name;
}

DataFolder::DataFolder(const std::string& path) : m_path(fs::absolute(path).lexically_normal()) {
    if (m_path.size() > 1 && m_path.back() == '/') m_path.pop_back();
    std::error_code error;
    if (fs::create_directories(m_path, error)) fs::permissions(m_path, fs::perms::owner_all, error);
}

DataFolder::~DataFolder() = default;

DataFolder::Claim DataFolder::ClaimOrHandOver(const std::string& link) {
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (TryLock()) {
            Listen();
            LetGoOfOldRoom();
            return Claim::Held;
        }
        if (TrySend(link)) return Claim::HandedOver;
        std::this_thread::sleep_for(kClaimPause);
    }
    return Claim::Unanswered;
}

// The lock is on the folder itself, and the system drops it however the process ends.
bool DataFolder::TryLock() {
    m_lock = FileDescriptor(open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !m_lock.IsOpen() || flock(m_lock.Number(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Links arrive through a named pipe that only this user can open, each ended by a zero byte. The pipe of an earlier
// run is made anew.
void DataFolder::Listen() {
    Files::MakeRoomFor(PipePath(), fs::file_type::fifo);
    if (mkfifo(PipePath().c_str(), 0600) != 0) return;
    m_pipe = FileDescriptor(open(PipePath().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
}

// Earlier versions held room for saves in a file of its own, which each save's temporary file now holds.
void DataFolder::LetGoOfOldRoom() const {
    const std::string room = m_path + "/reserved-space";
    struct stat entry {};
    if (lstat(room.c_str(), &entry) == 0 && S_ISREG(entry.st_mode)) unlink(room.c_str());
}

bool DataFolder::TrySend(const std::string& link) const {
    const FileDescriptor pipe(open(PipePath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    const size_t size = link.size() + 1;
    return pipe.IsOpen() && write(pipe.Number(), link.c_str(), size) == static_cast<ssize_t>(size);
}

std::vector<std::string> DataFolder::TakeLinks() {
    if (!m_pipe.IsOpen()) return {};
    char buffer[4096];
    if (const ssize_t count = read(m_pipe.Number(), buffer, sizeof buffer); count > 0) m_received.append(buffer, count);

    std::vector<std::string> links;
    for (size_t end; (end = m_received.find('\0')) != std::string::npos; m_received.erase(0, end + 1)) {
        links.push_back(m_received.substr(0, end));
    }
    return links;
}

}  // namespace vmag
