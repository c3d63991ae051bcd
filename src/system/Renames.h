#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

// The renames that the game's files and the back end's database make alike.
namespace vmag::Renames {

// Whether the file system refused a rename for a flag that it does not know, rather than the rename itself.
inline bool Unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Renames without replacing what is at `to`, failing with EEXIST then. Where the file system cannot promise that, it
// looks first, and renames if the name is free. Sets errno and returns false on failure.
inline bool WithoutReplacing(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (!Unsupported(errno)) return false;
    struct stat taken {};
    if (lstat(to, &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from, to) == 0;
}

// Swaps what the two names hold, at once, so that neither is ever missing. Sets errno and returns false on failure;
// Unsupported(errno) then tells a file system that cannot swap.
inline bool Exchange(const char* first, const char* second) {
    return renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE) == 0;
}

}  // namespace vmag::Renames
