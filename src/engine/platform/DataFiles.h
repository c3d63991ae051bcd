#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// Writing the player's files: whole or not at all, and never over something that is not ours to replace. Every file
// that the game keeps is written and set aside through these.
namespace vmag::Files {

struct Replacing {
    int permissions = 0644;
    // Where the file that is replaced stays, or "" to let it go.
    std::string previous;
    // Whether the file may take the room held for what must land, as the player's progress and sign-in must; not what
    // can be fetched or made again.
    bool mustLand = false;
};

// The temporary file that a write fills before it renames it into place.
std::string TemporaryOf(const std::string& path);

// Replaces the file whole or not at all: a temporary file beside it, fsync, rename, fsync of the folder. The folder
// must exist. Throws std::system_error naming the path that failed. With a previous file there are two renames, and
// between them no file at the path: the temporary file then holds the new contents whole, and a reader that finds no
// file should take it. A file that must land and finds the disk full takes what it needs of the held room, and is
// written again at once. After a write, the room is made whole again if the disk has room for that and as much
// besides.
void Replace(const std::string& path, std::string_view bytes, const Replacing& how = {});
// Replace that creates the folders first and tells failure by its result.
bool WriteAtomically(const std::string& path, std::string_view bytes, const Replacing& how = {});

// The size of the held room: 32 blocks of 4 KB, of which a save of progress or of the sign-in takes one at most, and a
// small part even of a small disk. What a save takes of it, the back end's log may take in turn once the save is done.
constexpr std::uintmax_t kHeldRoom = 128 * 1024;
// Holds room on the disk of the data folder in a file of real blocks at the path, made now if there is room for it and
// as much besides; "" stops holding it, and leaves the file for the next run.
void HoldRoom(const std::string& path);
// Whether a write has begun to take the held room since the last call, so that what must land could land on a full
// disk: once, until the room is whole again.
bool TakeRoomGivenUp();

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
