/*
 * Gathers the keys from the environment and the install file, and derives the paths of the
 * client's files. Load leaves url and readOutbox unset, and ServerFile depends on both, so they
 * have to be filled in before its result counts.
 */
#include "backend/client/BackendSettings.h"

#include <cstdlib>
#include <stdexcept>

#include "backend/client/Cipher.h"
#include "backend/client/PrivateStore.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"

namespace vmag {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, which a std::string cannot be made from. Unset and
    // empty therefore read the same.
    return value ? value : "";
}

}  // namespace

void PendingMail::Open() const {
    if (code.empty()) {
        Application::OpenUrl(link);
    } else {
        Application::DeepLinkActivated.Raise(link);
    }
}

BackendSettings BackendSettings::Load(const std::string& folder) {
    BackendSettings settings{.folder = folder, .apiKey = Environment("VORMAGANT_API_KEY")};
    if (!folder.empty()) Files::MakeFolders(folder);
    PrivateStore install(settings.File("install"));
    // A variable that is set wins and is not written to the install file. Otherwise 16 random
    // bytes are kept there as 24 characters of Base64.
    const auto secret = [&install](const char* variable, const char* key) {
        const std::string given = Environment(variable);
        return given.empty() ? install.GetOrKeep(key, Cipher::ToBase64(Cipher::RandomBytes(Cipher::kKeyBytes))) : given;
    };
    settings.geoIpSecret = secret("VORMAGANT_GEOIP_SECRET", "geoip_secret");
    // Text that is not Base64 becomes an empty key, so the length check below catches it along
    // with keys of the wrong size.
    settings.passwordKey = Cipher::FromBase64(secret("VORMAGANT_PASSWORD_KEY", "password_key")).value_or("");
    if (settings.passwordKey.size() != Cipher::kKeyBytes) {
        throw std::runtime_error("The password key (VORMAGANT_PASSWORD_KEY) must be 16 bytes in Base64");
    }
    return settings;
}

std::string BackendSettings::File(const std::string& name) const {
    return folder.empty() ? "" : folder + "/" + name + ".json";
}

std::string BackendSettings::ServerFile(const std::string& name) const {
    // The game's own server is the same one on whichever port.
    return File(readOutbox ? name : name + "-" + Url::Escape(url));
}

}  // namespace vmag
