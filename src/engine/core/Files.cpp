#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace vmag {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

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

bool Files::WriteAtomically(const std::string& path, std::string_view bytes, int permissions) {
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);

    const std::string temporary = path + ".tmp";
    // Neither a rename nor unlink takes a folder away.
    for (const std::string& each : {path, temporary}) {
        struct stat entry {};
        if (lstat(each.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode)) SetAside(each, "is not a file");
    }
    unlink(temporary.c_str());
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (file < 0) return false;
    const bool written = WriteAll(file, bytes) && fsync(file) == 0;
    if (close(file) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

std::error_code Files::MakeFolders(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error)) return {};
    struct stat entry {};
    if (lstat(path.c_str(), &entry) == 0) SetAside(path, "is not a folder");
    fs::create_directories(path, error);
    return error;
}

bool Files::SetAside(const std::string& path, std::string_view problem) {
    std::string aside = path + ".damaged";
    struct stat taken {};
    for (int number = 2; lstat(aside.c_str(), &taken) == 0; ++number) aside = fmt::format("{}.damaged{}", path, number);
    std::error_code error;
    fs::rename(path, aside, error);
    Log::Warning("{} {}{}.", path, problem, error ? "" : " and was set aside as " + aside);
    return !error;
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
