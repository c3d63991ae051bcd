/*
 * Holds one sign-in, a user with a token, in memory and in a PrivateStore. The public ways to sign
 * in differ only in path and JSON body and share SignIn, which posts the request and reads the
 * answer. After construction the state changes only in Become, which sign-in, reload and sign-out
 * all use, so that memory, file and StateChanged keep in step. SignIn reads both the user and the
 * token before it calls Become, so a malformed answer leaves the earlier sign-in untouched.
 */
#include "backend/client/AuthClient.h"

#include "backend/client/AuthError.h"
#include "backend/client/Connection.h"
#include "backend/client/Json.h"

namespace vmag {
namespace {

constexpr const char* kMalformed = "ERROR_MALFORMED_ANSWER";

User ReadUser(const Json& answer) {
    const Json& user = answer.at("user");
    User read{user.at("id"), user.at("email"), user.at("emailVerified")};
    if (read.id.empty()) throw BackendError(kMalformed, "The server's answer names no user");
    return read;
}

// A sign-in without a token would last for this run only: the next one restores none.
std::string ReadToken(const Json& answer) {
    std::string token = answer.at("token");
    if (token.empty()) throw BackendError(kMalformed, "The server's answer carries no sign-in token");
    return token;
}

}  // namespace

AuthClient::AuthClient(const Connection& connection, std::string file)
    : m_connection(connection), m_store(std::move(file)) {
    PrivateStore::Values saved = m_store.All();
    m_token = saved["token"];
    // The token decides whether anybody is signed in: without one, m_user stays empty whatever
    // else was saved.
    if (!m_token.empty()) m_user = User{saved["id"], saved["email"], saved["verified"] == "true"};
}

Task<> AuthClient::SignInWithLink(const std::string& email, const std::string& link) {
    return SignIn("/auth/link", Serialize({{"email", email}, {"link", link}}));
}

Task<> AuthClient::SignInWithCustomToken(const std::string& token) {
    return SignIn("/auth/custom-token", Serialize({{"token", token}}));
}

Task<> AuthClient::SignInWithPassword(const std::string& email, const std::string& password) {
    return SignIn("/auth/password", Serialize({{"email", email}, {"password", password}}));
}

Task<> AuthClient::CreateUser(const std::string& email, const std::string& password) {
    return SignIn("/auth/create", Serialize({{"email", email}, {"password", password}}));
}

Task<> AuthClient::Reload() {
    return m_connection.Post("/auth/reload", "{}", m_token).Then(this, [this, token = m_token](const auto& reply) {
        // A sign-out or another sign-in can replace m_token while the request is under way. The
        // reply is then about an earlier sign-in, so it is dropped, even if it is a failure.
        if (token != m_token) return;
        if (reply.Failed()) {
            // The sign-in is over here too, and the reload still ends in the server's error.
            if (ParseAuthError(BackendError::NameOf(reply.Error())) == AuthError::InvalidUserToken) {
                Become(std::nullopt, "");
            }
            std::rethrow_exception(reply.Error());
        }
        // The record of nobody signed in is nobody's: without a token it would not outlast the run.
        if (token.empty()) return;
        // The answer renews the record only, so the token that the request went out with is kept.
        Become(ReadUser(ParseAnswer(reply.Result())), token);
    });
}

void AuthClient::SignOut() {
    if (!m_user) return;
    // This has to come before Become, which clears the token that the request carries. Nobody
    // waits for the task, so signing out here does not depend on the server.
    m_connection.Post("/auth/sign-out", "{}", m_token);
    Become(std::nullopt, "");
}

Task<> AuthClient::SignIn(const std::string& path, std::string request) {
    return m_connection.Post(path, std::move(request), m_token).Then(this, [this](const auto& reply) {
        const Json answer = ParseAnswer(reply.Result());
        Become(ReadUser(answer), ReadToken(answer));
    });
}

void AuthClient::Become(std::optional<User> user, std::string token) {
    m_token = std::move(token);
    PrivateStore::Values saved;
    if (user) {
        saved = {{"token", m_token},
                 {"id", user->id},
                 {"email", user->email},
                 {"verified", user->isEmailVerified ? "true" : "false"}};
    }
    m_store.Replace(saved);
    // Raised last, when the file, the token and the user are all new, so a handler reads the new
    // state. A new token for an equal user is saved but raises nothing.
    if (std::exchange(m_user, user) != user) StateChanged.Raise();
}

}  // namespace vmag
