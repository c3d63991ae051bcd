#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/client/PrivateStore.h"
#include "engine/core/Ref.h"

namespace vmag {

class AuthClient;

// Hears how a call of the device plug-in ended: exactly one of the two, once, later.
class PluginCallback {
public:
    virtual ~PluginCallback() = default;
    virtual void onSuccess(const std::string& result) = 0;
    virtual void onError(const std::string& errorName) = 0;
};

// The account that the maker's games on one device share.
struct Credentials {
    std::string username;
    std::string password;  // enciphered
    std::string timestamp;

    std::string ToJson() const;
    static std::optional<Credentials> FromJson(const std::string& text);
};

// What the maker's games share on one device: the stored account, the vendor id and the list of installed games.
class DevicePlugin : public Entity {
public:
    DevicePlugin(AuthClient& auth, std::string file) : m_auth(auth), m_store(std::move(file)) {}

    // The JSON of the Credentials last written by any game; empty when there are none.
    std::string getCredentials() const;
    void WriteCredentials(const std::string& email, const std::string& password, const std::string& timestamp);
    std::string getValues(const std::string& key) const;
    void WriteValues(const std::string& key, const std::string& value);

    // Whether that game has recorded itself through WriteInstalled.
    bool isInstalled(const std::string& name) const;
    void WriteInstalled(const std::string& name);
    // The same, or whether the desktop has an application of that identifier.
    bool isAppInstalled(const std::string& packageName) const;

    // The vendor id: random, and made once.
    void getQFID(std::shared_ptr<PluginCallback> callback);
    int getVendorIdScope() const;

    // Only a link to the game's own sign-in address counts.
    static bool IsEmailLink(const std::string& url, const std::string& actionLink);
    // Starts signing in, unless the address or the link is empty. The link goes to the back end; it is never fetched.
    bool processEmailLink(const std::string& email, const std::string& link, std::shared_ptr<PluginCallback> callback);

private:
    AuthClient& m_auth;
    PrivateStore m_store;
};

}  // namespace vmag
