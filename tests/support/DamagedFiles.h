#pragma once

#include <filesystem>
#include <fstream>
#include <random>

namespace vmag {

// Damage of the kinds that a failing disk or a careless hand does.
inline void CutInHalf(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// The same bytes for the same file each time.
inline void FillWithNoise(const std::filesystem::path& file, std::uintmax_t at = 0,
                          std::uintmax_t count = std::uintmax_t(-1)) {
    std::mt19937 noise(7);
    count = std::min(count, std::filesystem::file_size(file) - at);
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(at));
    for (std::uintmax_t i = 0; i < count; ++i) stream.put(static_cast<char>(noise()));
}

}  // namespace vmag
