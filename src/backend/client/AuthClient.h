#pragma once

#include <optional>
#include <string>

#include "backend/client/PrivateStore.h"
#include "backend/client/User.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace vmag {

class Connection;

// Signs the player in and out. The sign-in is kept in a file and restored at once, with or without a server.
// A task that fails does so with a BackendError.
class AuthClient : public Entity {
public:
    // Raised on the main thread when the current user changes, before the task that changed it ends.
    Event<> StateChanged;

    AuthClient(const Connection& connection, std::string file);

    const std::optional<User>& CurrentUser() const { return m_user; }
    // Empty when signed out.
    const std::string& SessionToken() const { return m_token; }

    Task<> SignInWithLink(const std::string& email, const std::string& link);
    Task<> SignInWithCustomToken(const std::string& token);
    Task<> SignInWithPassword(const std::string& email, const std::string& password);
    Task<> CreateUser(const std::string& email, const std::string& password);
    // Reads the user's record afresh; signs out when the server no longer knows the sign-in.
    Task<> Reload();
    // Takes effect at once; the server is told if it can be reached.
    void SignOut();

private:
    Task<> SignIn(const std::string& path, std::string request);
    void Become(std::optional<User> user, std::string token);

    const Connection& m_connection;
    PrivateStore m_store;
    std::optional<User> m_user;
    std::string m_token;
};

}  // namespace vmag
