#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vmag::bake {

// These throw a std::runtime_error that names the file.
std::string ReadFile(const std::filesystem::path& path);
// A reader never sees half a file.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// A name beside `path` that no other thread or process is using.
std::filesystem::path TemporaryName(const std::filesystem::path& path);
// SHA-256, in hexadecimal.
std::string Digest(std::string_view bytes);

}  // namespace vmag::bake
