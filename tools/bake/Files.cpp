/*
 * Reads whole files, replaces them through a temporary file that is renamed over the old one, and
 * computes digests.
 */
#include "bake/Files.h"

#include <fmt/format.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>

namespace vmag::bake {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryName(path);
    std::ofstream file(temporary, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    file.close();
    // Closing flushes the last bytes, so a failed write may show only now. A failed open leaves
    // the stream failed too, so this one check covers every step.
    if (!file) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    std::filesystem::rename(temporary, path);
}

std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    return fmt::format("{}.{}.tmp", path.string(), gettid());
}

std::string Digest(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    // Two digits a byte keep leading zeros: 10 gives `0a`, and the length is always 64.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace vmag::bake
