/*
 * Wraps OpenSSL to make tokens and codes, to hash them and passwords, and to compare secrets.
 * Passwords go through Stretch, which is slow on purpose, while random tokens need only one
 * SHA-256. Every OpenSSL call that can fail is checked by Require, which throws rather than let a
 * half-made value out.
 */
#include "backend/server/Secrets.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace vmag::server {
namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kSaltBytes = 16;
// Scrypt needs 128 * cost * block size bytes, here 128 * 32,768 * 8 = 32 MiB and a little more.
// Doubling the cost would pass the limit below and make every hash fail, so the two must be raised
// together.
constexpr std::uint64_t kScryptCost = 1 << 15;
constexpr std::uint64_t kScryptBlockSize = 8;
constexpr std::uint64_t kScryptMemoryLimit = 64 << 20;

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("a cryptographic operation failed");
    }
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Hex(std::span<const unsigned char> bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

// The salt is used as its hex text, not as the bytes behind it, so PasswordMatches can pass on
// what it reads before the '$'.
std::string Stretch(std::string_view password, std::string_view salt) {
    Digest key{};
    Require(EVP_PBE_scrypt(password.data(), password.size(), Bytes(salt), salt.size(), kScryptCost, kScryptBlockSize, 1,
                           kScryptMemoryLimit, key.data(), key.size()) == 1);
    return fmt::format("{}${}", salt, Hex(key));
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    Require(RAND_bytes(buffer.data(), static_cast<int>(bytes)) == 1);
    return Hex(buffer);
}

std::string NewToken() {
    return RandomHex(kTokenBytes);
}

std::string NewCode() {
    // Pads with zeros, so 42 becomes 000042. The remainder of a 64-bit number favours no code
    // noticeably.
    return fmt::format("{:06}", std::stoull(RandomHex(sizeof(std::uint64_t)), nullptr, 16) % 1'000'000);
}

std::string HashToken(std::string_view token) {
    Digest digest{};
    Require(SHA256(Bytes(token), token.size(), digest.data()) != nullptr);
    return Hex(digest);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The lengths must be compared first, because CRYPTO_memcmp reads the same number of bytes
    // from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password) {
    return Stretch(password, RandomHex(kSaltBytes));
}

bool PasswordMatches(std::string_view password, std::string_view stored) {
    // An empty `stored` has no '$', so the salt is empty too; the slow hash still runs, and the
    // lengths then differ.
    return SameSecret(Stretch(password, stored.substr(0, stored.find('$'))), stored);
}

// The address is the HMAC key and is used as given, so the caller must put it in lower case first.
std::string PasswordAsSent(std::string_view email, std::string_view typed) {
    Digest digest{};
    Require(HMAC(EVP_sha256(), email.data(), static_cast<int>(email.size()), Bytes(typed), typed.size(), digest.data(),
                 nullptr) != nullptr);
    // The 32 bytes become 44 characters and a closing zero, which fit in 64. `length` leaves the
    // zero out.
    std::array<unsigned char, 2 * SHA256_DIGEST_LENGTH> encoded{};
    const int length = EVP_EncodeBlock(encoded.data(), digest.data(), static_cast<int>(digest.size()));
    return {encoded.begin(), encoded.begin() + length};
}

}  // namespace vmag::server
