#include "engine/core/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vmag {
namespace fs = std::filesystem;

const std::string& Files::ResourceFolder() {
    static const std::string folder =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/vormagant";
    return folder;
}

std::string Files::ContentPath(std::string_view relative) {
    return ResourceFolder() + "/content/" + std::string(relative);
}

std::optional<std::string> Files::Read(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return {};
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return {};
    return bytes;
}

std::vector<std::string> Files::List(const std::string& folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
        if (entry.path().extension() != extension) continue;
        names.push_back(entry.path().lexically_relative(folder).replace_extension());
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace vmag
