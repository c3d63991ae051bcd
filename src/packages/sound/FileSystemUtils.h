#pragma once

#include <string>

namespace vmag::FileSystemUtils {

// For authoring tools: makes a folder beside or under content/, such as "content/sound/voices". False on failure.
bool EnsureAssetPathExists(const std::string& path);

}  // namespace vmag::FileSystemUtils
