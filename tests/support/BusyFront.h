#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "support/ScriptedSocket.h"

namespace vmag {

// Stands in front of a real server on loopback, and answers some calls of one function as that server does when all
// its places for slow calls are taken; every other request, and those calls once `busyAnswers` have been answered,
// are handed on to the server.
class BusyFront {
public:
    struct Settings {
        int serverPort;
        std::string function;      // such as "customToken"
        std::string busyResponse;  // the function's text, such as "error"
        int busyAnswers = 1'000'000;
        int retryAfterSeconds = 5;
    };

    explicit BusyFront(Settings settings)
        : m_settings(std::move(settings)), m_socket([this](const ScriptedSocket::Peer& peer) { Converse(peer); }) {}

    std::string Url() const { return m_socket.Url(); }
    // The calls of the function that reached the front, answered busy or handed on.
    int Calls() const { return m_calls; }

private:
    void Converse(const ScriptedSocket::Peer& peer) {
        const std::string head = peer.ReadThrough("\r\n\r\n");
        const std::size_t space = head.find(' ');
        const std::string method = head.substr(0, space);
        const std::string path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        if (Header(head, "Expect") == "100-continue") peer.Send("HTTP/1.1 100 Continue\r\n\r\n");
        const std::string body = ReadBody(peer, std::atoi(Header(head, "Content-Length").c_str()));

        if (path == "/functions/" + m_settings.function && m_calls++ < m_settings.busyAnswers) {
            const std::string answer = fmt::format(R"({{"response":"{}","code":503}})", m_settings.busyResponse);
            peer.Send(
                fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n"
                            "Retry-After: {}\r\nContent-Length: {}\r\n\r\n{}",
                            m_settings.retryAfterSeconds, answer.size(), answer));
            return;
        }
        httplib::Client server("127.0.0.1", m_settings.serverPort);
        httplib::Headers headers;
        for (const char* name : {"Authorization", "X-Api-Key"}) {
            if (const std::string value = Header(head, name); !value.empty()) headers.emplace(name, value);
        }
        const httplib::Result reply = method == "GET" ? server.Get(path, headers)
                                                      : server.Post(path, headers, body, Header(head, "Content-Type"));
        if (!reply) return;
        peer.Send(fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Type: {}\r\nContent-Length: {}\r\n\r\n{}",
                              reply->status, reply->get_header_value("Content-Type"), reply->body.size(), reply->body));
    }

    static std::string Header(const std::string& head, const std::string& name) {
        const std::size_t at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return "";
        const std::size_t start = at + name.size() + 4;
        return head.substr(start, head.find("\r\n", start) - start);
    }

    static std::string ReadBody(const ScriptedSocket::Peer& peer, int length) {
        std::string body(static_cast<std::size_t>(std::max(length, 0)), '\0');
        for (std::size_t read = 0; read < body.size();) {
            const ssize_t got = recv(peer.socket, body.data() + read, body.size() - read, 0);
            if (got <= 0) break;
            read += static_cast<std::size_t>(got);
        }
        return body;
    }

    Settings m_settings;
    std::atomic<int> m_calls = 0;
    ScriptedSocket m_socket;  // last, so that it stops before the rest goes
};

}  // namespace vmag
