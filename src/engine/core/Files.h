#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmag::Files {

// share/vormagant beside the program's bin folder, in the build tree as in an installation.
const std::string& ResourceFolder();
// A path under the resource folder's content/.
std::string ContentPath(std::string_view relative);

std::optional<std::string> Read(const std::string& path);
// The files below a folder that end in `extension`: relative to it, without the extension, sorted.
std::vector<std::string> List(const std::string& folder, std::string_view extension);

}  // namespace vmag::Files
