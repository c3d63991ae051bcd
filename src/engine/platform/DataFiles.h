#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Task.h"

// Writing the player's files: whole or not at all, and never over something that is not ours to replace. Every file
// that the game keeps is written and set aside through these.
namespace vmag::Files {

struct Replacing {
    int permissions = 0644;
    // Where the file that is replaced stays, or "" to let it go.
    std::string previous;
    // Whether the file must land on a full disk too, as the player's progress and sign-in must; not what can be
    // fetched or made again. Such a file may end in spaces, which its readers must pass over, as JSON's do.
    bool mustLand = false;
};

// The temporary file that a write fills before it renames it into place.
std::string TemporaryOf(const std::string& path);

// Replaces the file whole or not at all: a temporary file beside it, fsync, rename, fsync of the folder. The folder
// must exist. Throws std::system_error naming the path that failed, the folder's fsync too. With a previous file there
// are two renames, and between them no file at the path: the temporary file then holds the new contents whole, and a
// reader that finds no file should take it.
//
// A file that must land is written into the temporary file that its last save left holding room for it, and then
// swapped with the file, and that with the previous one, on a file system that can swap names: neither is ever
// missing. The file that goes becomes the next temporary file, with its blocks, so that saves land on a full disk
// again and again. There a file is not cut shorter, which would give blocks back, but ends in spaces.
void Replace(const std::string& path, std::string_view bytes, const Replacing& how = {});
// Replace that creates the folders first and tells failure by its result.
bool WriteAtomically(const std::string& path, std::string_view bytes, const Replacing& how = {});
// WriteAtomically on a thread of its own, in the order asked, so that no frame waits for the disk: for caches and the
// like. The task tells whether the file was written; a simulated clock waits for it.
Task<bool> WriteInBackground(std::string path, std::string bytes);

// The least room that a file that must land holds for its next save, beyond twice its size: 4 blocks of 4 KB, while
// the player's progress takes 3 KB and the sign-in less. Each such file keeps it three times, in the file, the previous
// one and the temporary one, as they take each other's places.
constexpr std::uintmax_t kHeldRoom = 16 * 1024;
// Holds the room for the next save of the file that must land, as its saves do, so that the first of them lands on a
// disk that has filled since.
void HoldRoomFor(const std::string& path, std::size_t bytes, int permissions);
// Whether a file that must land has been saved with the disk nearly full since the last call: once, until the disk
// has room again. The next save may then fail, if it needs more than the room held.
bool TakeLandedOnFullDisk();

// Creates the folder and those above it. What stands in the folder's own place and is none, such as a file or a link
// that leads nowhere, is set aside first.
std::error_code MakeFolders(std::string path);
// Makes room for a new entry of the given type at the path: an entry of that type, which an earlier run left, is
// removed, and anything else is set aside, since it is not ours to delete.
void MakeRoomFor(const std::string& path, std::filesystem::file_type type);
// Sets aside a folder at the path, which a rename cannot replace.
void SetAsideFolder(const std::string& path);
// Renames what is at the path out of the way, to path.damaged or path.damaged2 and so on, and warns with the
// problem, such as "is damaged". Never overwrites anything, on a file system that can rename without replacing, as
// the usual ones can; on another, it looks first. Returns whether it is out of the way.
bool SetAside(const std::string& path, std::string_view problem);

}  // namespace vmag::Files
