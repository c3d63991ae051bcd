#pragma once

#include <memory>
#include <string>

namespace vmag {

class Backend;
namespace server {
class Server;
}

// The game's back end for as long as the program runs: the client and, unless another is named, its own server.
class OnlineServices {
public:
    // Without a `backendUrl` the server runs inside the game, publishing `onlineFolder`.
    // Throws std::runtime_error, with a text for the player, when the address or a setting cannot be used.
    OnlineServices(const std::string& backendUrl, const std::string& dataFolder, const std::string& onlineFolder);
    ~OnlineServices();

private:
    // The client goes first, so that its last requests find the server.
    std::unique_ptr<server::Server> m_server;
    std::unique_ptr<Backend> m_backend;
};

}  // namespace vmag
