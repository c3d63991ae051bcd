#pragma once

#include <linux/fs.h>
#include <sys/ioctl.h>

// Files that are written over in place, which the game's saves and SQLite's index of its log are.
namespace vmag::InPlace {

// Has a file system that copies what is written over, as btrfs does, write this one in place instead. Such a copy
// needs new blocks, which a full disk lacks: a save then fails, and a page of a mapped file kills the program
// (SIGBUS). The flag takes only while the file is empty; elsewhere it is not known, and nothing changes.
inline void NotCopiedOnWrite(int file) {
    int flags = 0;
    if (ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_NOCOW_FL) == 0) {
        flags |= FS_NOCOW_FL;
        ioctl(file, FS_IOC_SETFLAGS, &flags);
    }
}

}  // namespace vmag::InPlace
