#include <fmt/chrono.h>

#include "backend/client/Backend.h"
#include "backend/client/Cipher.h"
#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

constexpr const char* kLogoutStampKey = "logout_stamp";

DevicePlugin& Plugin() {
    return Backend::Current().plugin;
}

const std::string& savedKey() {
    return Backend::Current().settings.passwordKey;
}

// Readers compare these only as text.
std::string TimeStamp() {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(std::time(nullptr)));
}

}  // namespace

std::string quillfortPlusSystem::GetCredentials() const {
    return Plugin().getCredentials();
}

void quillfortPlusSystem::UpdateCredentials(const std::string& email, const std::string& password) {
    Plugin().WriteCredentials(email, encryptPassword(password), TimeStamp());
}

void quillfortPlusSystem::LogoutMaster() {
    const std::string stamp = TimeStamp();
    Plugin().WriteValues(kLogoutStampKey, stamp);
    Plugin().WriteCredentials("", encryptPassword(""), stamp);
    // Or the next start would take the stamp for another game's log-out, and end a sign-in made since.
    Preferences::SetString("credentials_timestamp", stamp);
}

std::string quillfortPlusSystem::GetValueContainer(const std::string& key) const {
    return Plugin().getValues(key);
}

std::string quillfortPlusSystem::GetLogoutTimeStamp() const {
    return GetValueContainer(kLogoutStampKey);
}

void quillfortPlusSystem::WriteInstalled(const std::string& packageName) {
    Plugin().WriteInstalled(packageName);
}

bool quillfortPlusSystem::IsAppInstalled(const std::string& packageName) const {
    return Plugin().isInstalled(packageName);
}

std::string quillfortPlusSystem::encryptPassword(const std::string& password) {
    return Cipher::ToBase64(Cipher::Encrypt(savedKey(), password));
}

std::string quillfortPlusSystem::decryptPassword(const std::string& input) {
    return Cipher::Decrypt(savedKey(), Cipher::FromBase64(input).value_or("")).value_or(input);
}

std::string quillfortPlusSystem::hashPassword(const std::string& email, const std::string& password) {
    return Cipher::ToBase64(Cipher::HmacSha256(ToLower(email), password));
}

}  // namespace vmag
