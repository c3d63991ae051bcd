/*
 * Wraps OpenSSL's AES-128-CBC, hashes, random bytes and Base64, with std::string as the byte
 * buffer. Encrypt and Decrypt both go through RunAes and agree on one layout: a 16-byte vector,
 * then the ciphertext. Input that cannot be decoded gives nullopt from FromBase64 and Decrypt,
 * while RunAes throws on a key of the wrong length.
 */
#include "backend/client/Cipher.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace vmag::Cipher {
namespace {

constexpr std::size_t kBlockBytes = 16;

// The values are the ones that EVP_CipherInit_ex takes as its direction flag.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int, so callers must keep their strings within its range.
int Length(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

std::optional<std::string> RunAes(Direction direction, std::string_view key, std::string_view vector,
                                  std::string_view input) {
    // OpenSSL gets a bare pointer and reads 16 bytes from it, so a shorter key would be read past
    // its end. The vector is not checked here: callers must pass 16 bytes.
    if (key.size() != kKeyBytes) throw std::invalid_argument("An AES-128 key has 16 bytes");
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes encrypt to 16, and 16
    // bytes to 32.
    std::string output(input.size() + kBlockBytes, '\0');
    int body = 0;
    int tail = 0;
    // The order is fixed: the final call writes behind the bytes that the update produced. When
    // decrypting it also checks the padding, and a mismatch ends in nullopt.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, In(key), In(vector),
                          static_cast<int>(direction)) != 1 ||
        EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)) != 1 ||
        EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail) != 1) {
        return std::nullopt;
    }
    output.resize(body + tail);
    return output;
}

std::string Digest(const EVP_MD* method, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(method), '\0');
    if (EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, method, nullptr) != 1) {
        throw std::runtime_error("Hashing failed");
    }
    return digest;
}

}  // namespace

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), Length(bytes)) != 1) throw std::runtime_error("The system gives no random bytes");
    return bytes;
}

std::string RandomId() {
    const std::string bytes = RandomBytes(16);
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for each group of three bytes begun, and one for the closing NUL that the
    // library writes. For 16 bytes that is 25, and the resize cuts it to 24.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes)));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const int length = EVP_DecodeBlock(Out(bytes), In(text), Length(text));
    // The library counts each closing '=' as a byte.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // The library returns -1 for bad text, which is below any padding, so one test covers it. For
    // a 16-byte key, 24 characters decode to 18 bytes, less 2 for "==".
    if (length < padding) return std::nullopt;
    bytes.resize(length - padding);
    return bytes;
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    if (!HMAC(EVP_sha256(), key.data(), Length(key), In(message), message.size(), Out(digest), nullptr)) {
        throw std::runtime_error("HMAC failed");
    }
    return digest;
}

std::string Encrypt(std::string_view key, std::string_view plain) {
    const std::string vector = RandomBytes(kBlockBytes);
    // The vector is new on each call, so equal texts do not give equal results. Decrypt needs it
    // back, hence its place in front.
    return vector + RunAes(Direction::Encrypt, key, vector, plain).value();
}

std::optional<std::string> Decrypt(std::string_view key, std::string_view sealed) {
    // Even an empty text encrypts to a full block of padding, so Encrypt never gives 16 bytes or
    // fewer.
    if (sealed.size() <= kBlockBytes) return std::nullopt;
    return RunAes(Direction::Decrypt, key, sealed.substr(0, kBlockBytes), sealed.substr(kBlockBytes));
}

}  // namespace vmag::Cipher
