#include <SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>

#include "bake/Baker.h"

namespace {

namespace fs = std::filesystem;

// The user's cache, or a folder beside the output where that cannot be written.
fs::path CacheFolder(const fs::path& output) {
    fs::path base;
    if (const char* home = std::getenv("HOME")) base = fs::path(home) / ".cache";
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) base = cache;
    const fs::path folder = base / "vormagant" / "art";
    std::error_code ignored;
    if (!base.empty()) fs::create_directories(folder, ignored);
    return access(folder.c_str(), W_OK) == 0 ? folder : output / "cache";
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 3) {
        fmt::print(stderr, "usage: vormagant-bake ART_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);  // it would otherwise happen on several threads at once
    try {
        vmag::bake::Bake({arguments[1], arguments[2], CacheFolder(arguments[2])});
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
    return 0;
}
