#pragma once

#include <optional>
#include <string>
#include <string_view>

// Hashes and ciphers. Strings here hold raw bytes unless a name says Base64.
namespace vmag::Cipher {

inline constexpr std::size_t kKeyBytes = 16;

std::string RandomBytes(std::size_t count);
// 32 random hex digits.
std::string RandomId();

std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

std::string Sha256(std::string_view bytes);
// For naming files only: it protects nothing.
std::string Md5(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);

// A fresh random vector followed by the AES-128-CBC ciphertext, padded by PKCS #7.
std::string Encrypt(std::string_view key, std::string_view plain);
std::optional<std::string> Decrypt(std::string_view key, std::string_view sealed);

}  // namespace vmag::Cipher
