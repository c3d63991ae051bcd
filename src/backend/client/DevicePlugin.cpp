/*
 * Keeps the shared device data in one PrivateStore and hands email links to AuthClient. Reads from
 * the store return directly, while getQFID and processEmailLink report through a callback, which
 * must not be null because it is called unchecked. isAppInstalled also looks for desktop entries
 * on disk.
 */
#include "backend/client/DevicePlugin.h"

#include <cstdlib>
#include <filesystem>

#include "backend/client/AuthClient.h"
#include "backend/client/Cipher.h"
#include "backend/client/Connection.h"
#include "backend/client/Json.h"
#include "engine/core/Strings.h"

namespace vmag {
namespace {

constexpr const char* kCredentialsKey = "credentials";
constexpr const char* kVendorIdKey = "vendor_id";
// The prefixes keep callers' keys apart from the fixed ones: WriteValues with "vendor_id" stores
// "value.vendor_id" and leaves the real id alone.
constexpr const char* kValuePrefix = "value.";
constexpr const char* kInstalledPrefix = "installed.";
// The id holds for every game that shares the store, not just for this one.
constexpr int kSharedScope = 2;

std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

bool HasDesktopEntry(const std::string& identifier) {
    // The identifier becomes part of a file name, and a slash would lead to another folder.
    if (Contains(identifier, "/")) return false;
    // The user's folder comes before the system's. With only HOME set, to "/home/player", the list
    // is "/home/player/.local/share:/usr/local/share:/usr/share".
    const std::string folders = EnvironmentOr("XDG_DATA_HOME", EnvironmentOr("HOME", "") + "/.local/share") + ":" +
                                EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    return std::ranges::any_of(Split(folders, ':'), [&](const std::string& folder) {
        // With an error code, exists does not throw; a folder that cannot be read counts as not
        // having the entry.
        std::error_code ignored;
        return std::filesystem::exists(folder + "/applications/" + identifier + ".desktop", ignored);
    });
}

}  // namespace

std::string Credentials::ToJson() const {
    return Serialize({{"username", username}, {"password", password}, {"timestamp", timestamp}});
}

std::optional<Credentials> Credentials::FromJson(const std::string& text) {
    const Json record = Json::parse(text, nullptr, false);
    // Text that is not JSON parses to a discarded value, which is no object either, so this one
    // test covers both cases.
    if (!record.is_object()) return std::nullopt;
    auto members = TextMembers(record);
    return Credentials{members["username"], members["password"], members["timestamp"]};
}

std::string DevicePlugin::getCredentials() const {
    return m_store.Get(kCredentialsKey);
}

void DevicePlugin::WriteCredentials(const std::string& email, const std::string& password,
                                    const std::string& timestamp) {
    m_store.Set(kCredentialsKey, Credentials{email, password, timestamp}.ToJson());
}

std::string DevicePlugin::getValues(const std::string& key) const {
    return m_store.Get(kValuePrefix + key);
}

void DevicePlugin::WriteValues(const std::string& key, const std::string& value) {
    m_store.Set(kValuePrefix + key, value);
}

bool DevicePlugin::isInstalled(const std::string& name) const {
    return !m_store.Get(kInstalledPrefix + name).empty();
}

void DevicePlugin::WriteInstalled(const std::string& name) {
    m_store.Set(kInstalledPrefix + name, "true");
}

bool DevicePlugin::isAppInstalled(const std::string& packageName) const {
    return isInstalled(packageName) || HasDesktopEntry(packageName);
}

void DevicePlugin::getQFID(std::shared_ptr<PluginCallback> callback) {
    // The id is read, or made and kept, during the call; only the callback is put off, so it comes
    // later even when the id is already there.
    MainThread::Post([callback, id = m_store.GetOrKeep(kVendorIdKey, Cipher::RandomId())] { callback->onSuccess(id); });
}

int DevicePlugin::getVendorIdScope() const {
    return kSharedScope;
}

bool DevicePlugin::IsEmailLink(const std::string& url, const std::string& actionLink) {
    // The "?" has to follow at once, so for "app/in" the link "app/in?x=1" counts and
    // "app/into?x=1" does not. An empty actionLink would otherwise match anything that starts with
    // "?".
    return !actionLink.empty() && url.starts_with(actionLink + "?");
}

bool DevicePlugin::processEmailLink(const std::string& email, const std::string& link,
                                    std::shared_ptr<PluginCallback> callback) {
    // False means that nothing was started and the callback will not be called, so the caller has
    // to handle this case itself.
    if (email.empty() || link.empty()) return false;
    // The lambda holds its own shared_ptr, so the callback outlives this call until the sign-in
    // ends. Success passes an empty text, as the user is to be found in AuthClient.
    m_auth.SignInWithLink(email, link).Then(this, [callback](const Task<>& signIn) {
        if (signIn.Succeeded()) {
            callback->onSuccess("");
        } else {
            callback->onError(BackendError::NameOf(signIn.Error()));
        }
    });
    return true;
}

}  // namespace vmag
