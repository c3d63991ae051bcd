/*
 * The program's own rename and renameat2, which its calls reach before the C library's. Each
 * checks the state a test has set, then passes the call on to the next definition, found once
 * through dlsym.
 */
#include "support/Renames.h"

#include <dlfcn.h>
#include <stdio.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace vmag::TestRenames {
namespace {

std::atomic<unsigned> refusedFlags = 0;
std::atomic<int> refusal = 0;

void KillIfRenamingTo(const char* to) {
    // The path must be spelled exactly as the caller gives it. SIGKILL runs no handlers or
    // destructors, as in a crash.
    if (const char* deadly = killedRenamingTo; deadly && std::strcmp(to, deadly) == 0) raise(SIGKILL);
}

}  // namespace

std::atomic<const char*> killedRenamingTo = nullptr;

Refused::Refused(unsigned flags, int answer) {
    // Goes in before the flags, which switch the refusal on.
    refusal = answer;
    refusedFlags = flags;
}

Refused::~Refused() {
    refusedFlags = 0;
}

}  // namespace vmag::TestRenames

using namespace vmag::TestRenames;

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    KillIfRenamingTo(to);
    return next(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    static const auto next =
        reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(dlsym(RTLD_NEXT, "renameat2"));
    if ((flags & refusedFlags) != 0) {
        errno = refusal;
        return -1;
    }
    KillIfRenamingTo(to);
    return next(fromFolder, from, toFolder, to, flags);
}
