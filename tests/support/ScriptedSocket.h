#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace vmag {

// Binds the socket to a free port on loopback and listens on it. Returns the port.
inline int ListenOnLoopback(int listener) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    return ntohs(address.sin_port);
}

// A loopback server whose side of each conversation the test writes, for peers that no real server would imitate.
class ScriptedSocket {
public:
    struct Peer {
        // False once the other side has gone.
        bool Send(std::string_view text) const { return send(socket, text.data(), text.size(), MSG_NOSIGNAL) >= 0; }

        // What arrives up to and including `end`, or until the other side closes.
        std::string ReadThrough(std::string_view end) const {
            std::string text;
            for (char c = 0; !text.ends_with(end) && recv(socket, &c, 1, 0) == 1;) {
                text += c;
            }
            return text;
        }

        int socket;
    };

    explicit ScriptedSocket(std::function<void(const Peer&)> converse) {
        m_port = ListenOnLoopback(m_listener);
        m_thread = std::thread([this, converse = std::move(converse)] {
            for (int peer = 0; (peer = accept(m_listener, nullptr, nullptr)) >= 0; close(peer)) {
                converse(Peer{peer});
            }
        });
    }

    ~ScriptedSocket() {
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    std::string Url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port);
    }

private:
    int m_listener = socket(AF_INET, SOCK_STREAM, 0);
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace vmag
