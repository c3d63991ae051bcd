#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "backend/server/Server.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/platform/FileDescriptor.h"
#include "fuzz/Readers.h"

namespace vmag::fuzz {
namespace {

constexpr int kRequestsPerSession = 50;
// Each request takes this long by the server's clock, which keeps the rate limits from refusing them all.
constexpr int kSecondsPerRequest = 15;

std::atomic<int64_t> g_now = 1'800'000'000;

server::Server& BackEnd() {
    static auto* running = new server::Server({.onlineFolder = Files::ContentPath("online"),
                                               .clock = [] { return g_now.load(); },
                                               .onFault =
                                                   [](const std::string& fault) {
                                                       fmt::print(stderr, "The server failed: {}\n", fault);
                                                       std::abort();
                                                   }});
    return *running;
}

// A request that may be incomplete is ended by closing, or the server would wait for the rest.
std::string Exchange(const std::string& request, bool isComplete) {
    const FileDescriptor connection(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address{AF_INET, htons(BackEnd().Port()), {htonl(INADDR_LOOPBACK)}};
    if (connect(connection.Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
    send(connection.Number(), request.data(), request.size(), MSG_NOSIGNAL);
    if (!isComplete) shutdown(connection.Number(), SHUT_WR);

    std::string answer;
    char buffer[4096];
    for (ssize_t count; (count = read(connection.Number(), buffer, sizeof buffer)) > 0;) answer.append(buffer, count);
    return answer;
}

std::string Post(std::string_view path, std::string_view body, std::string_view token) {
    const std::string answer =
        Exchange(fmt::format("POST {} HTTP/1.1\r\nContent-Type: application/json\r\nAuthorization: Bearer {}\r\n"
                             "Content-Length: {}\r\n\r\n{}",
                             path, token, body.size(), body),
                 true);
    return answer.substr(std::min(answer.find('{'), answer.size()));
}

server::Mail MailTo(const std::string& address) {
    Post("/functions/sendLinkEmail", nlohmann::json{{"email", address}}.dump(), "");
    return BackEnd().PendingMail().back();
}

// A signed-in player, and a mail to another one that is still to be used.
struct Session {
    std::string token;
    server::Mail mail;

    static Session Begin() {
        g_now += 3600;
        const server::Mail own = MailTo("ada@example.com");
        const std::string answer = Post("/auth/link", nlohmann::json{{"email", own.to}, {"link", own.link}}.dump(), "");
        return {nlohmann::json::parse(answer).at("token"), MailTo("bob@example.com")};
    }
};

}  // namespace

// "/path body" is a well-formed call by a signed-in player, in which $LINK and $CODE are those of a live mail.
// Anything else goes onto the wire as it is.
void ReadServerRequest(const std::string& input) {
    static Session session;
    static int requests = 0;
    if (requests++ % kRequestsPerSession == 0) session = Session::Begin();
    g_now += kSecondsPerRequest;

    const size_t gap = input.find_first_of(" \r\n");
    if (input.starts_with('/') && gap != std::string::npos) {
        const std::string body = input.substr(gap + 1);
        Post(input.substr(0, gap), ReplaceAll(ReplaceAll(body, "$LINK", session.mail.link), "$CODE", session.mail.code),
             session.token);
    } else {
        Exchange(input, false);
    }
}

}  // namespace vmag::fuzz
