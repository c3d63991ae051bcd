/*
 * Creates the missing folders of a path taken from the resource folder; ones that already exist
 * count as success.
 */
#include "packages/sound/FileSystemUtils.h"

#include <filesystem>

#include "engine/core/Files.h"

namespace vmag::FileSystemUtils {

bool EnsureAssetPathExists(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(Files::ResourceFolder()) / path, error);
    return !error;
}

}  // namespace vmag::FileSystemUtils
