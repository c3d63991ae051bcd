#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vmag::Files {

// share/vormagant beside the program's bin folder, in the build tree as in an installation.
const std::string& ResourceFolder();
// A path under the resource folder's content/.
std::string ContentPath(std::string_view relative);

std::optional<std::string> Read(const std::string& path);
// Replaces the file whole or not at all (temporary file, fsync, rename), creating its folders. A folder in the way is
// set aside.
bool WriteAtomically(const std::string& path, std::string_view bytes, int permissions = 0644);
// Creates the folder and those above it. What stands in the folder's own place and is none, such as a file or a link
// that leads nowhere, is set aside first.
std::error_code MakeFolders(std::string path);
// Renames what is at the path out of the way, to path.damaged or path.damaged2 and so on, and warns with the
// problem, such as "is damaged". Never overwrites anything. Returns whether it is out of the way.
bool SetAside(const std::string& path, std::string_view problem);
// The files below a folder that end in `extension`: relative to it, without the extension, sorted.
std::vector<std::string> List(const std::string& folder, std::string_view extension);

}  // namespace vmag::Files
