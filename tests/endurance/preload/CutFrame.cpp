// Preloaded into a program, kills it between the two writes of one frame of an SQLite log, the frame's header and its
// page: right after the header of the frame numbered by CUT_FRAME_AT, counting every frame that the program writes to
// a file whose name ends in "-wal", from 1. Unset or 0, it counts to standard error at the end instead.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kFrameHeaderBytes = 24;
constexpr off_t kLogHeaderBytes = 32;

const long kCutAt = [] {
    const char* at = std::getenv("CUT_FRAME_AT");
    return at ? std::atol(at) : 0;
}();
std::atomic<long> g_frames = 0;

bool IsLog(int file) {
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
    const ssize_t length = readlink(link, path, sizeof path);
    return length >= 4 && std::memcmp(path + length - 4, "-wal", 4) == 0;
}

void Wrote(int file, size_t count, off_t offset, ssize_t written) {
    if (written != static_cast<ssize_t>(count) || count != kFrameHeaderBytes || offset < kLogHeaderBytes) return;
    if (!IsLog(file)) return;
    if (++g_frames == kCutAt) kill(getpid(), SIGKILL);
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct Count {
    ~Count() {
        if (kCutAt == 0) std::fprintf(stderr, "frames written: %ld\n", g_frames.load());
    }
} g_count;

}  // namespace

extern "C" {

ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t written = next(file, bytes, count, offset);
    Wrote(file, count, offset, written);
    return written;
}

ssize_t pwrite(int file, const void* bytes, size_t count, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t written = next(file, bytes, count, offset);
    Wrote(file, count, offset, written);
    return written;
}

ssize_t write(int file, const void* bytes, size_t count) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t written = next(file, bytes, count);
    if (written == static_cast<ssize_t>(kFrameHeaderBytes))
        Wrote(file, count, lseek(file, 0, SEEK_CUR) - written, written);
    return written;
}
}
