#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Task.h"

namespace vmag {

class AuthClient;
class Connection;

struct FunctionArgument {
    std::string name;
    std::variant<bool, int, std::string> value;
};
using FunctionRequest = std::vector<FunctionArgument>;
// The entries of the reply that are texts.
using FunctionReply = std::map<std::string, std::string>;

// Calls the back end's functions by name, as whoever is signed in.
class FunctionsClient : public Entity {
public:
    FunctionsClient(const Connection& connection, const AuthClient& auth) : m_connection(connection), m_auth(auth) {}

    // Fails with a BackendError, of kServerBusy when the server was too busy to make the call.
    Task<FunctionReply> Call(const std::string& name, const FunctionRequest& request) const;

private:
    const Connection& m_connection;
    const AuthClient& m_auth;
};

}  // namespace vmag
