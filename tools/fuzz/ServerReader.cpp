#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>
#include <variant>

#include "backend/server/Server.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/platform/FileDescriptor.h"
#include "fuzz/Readers.h"

namespace vmag::fuzz {
namespace {

constexpr int kRequestsPerSession = 50;
// Each request takes this long by the server's clock, and a session begins two hours after the last one ended, so the
// rate limits of the hour before let its own calls through.
constexpr int kSecondsPerRequest = 15;
constexpr int kSecondsBetweenSessions = 2 * 3600;
// Players reach the server by this name, through a proxy that names them in the header. The harness's own calls name
// the address and port that the server listens on, as a game on the same machine does.
constexpr const char* kPublicUrl = "https://play.vormagant.invalid:8443";
constexpr const char* kClientHeader = "Forwarded";
constexpr auto kMailWait = std::chrono::seconds(10);

std::atomic<int64_t> g_now = 1'800'000'000;

// A harness that cannot sign in fuzzes nothing past the sign-in, so it stops, without blaming an input.
[[noreturn]] void GiveUp(const std::string& why) {
    fmt::print(stderr, "The fuzzer's session did not begin: {}\n", why);
    std::fflush(stderr);
    std::_Exit(1);
}

server::Server& BackEnd() {
    // Bounds small enough that a short input reaches them and passes them.
    server::ServerLimits limits;
    limits.eventsPerBatch = 8;
    limits.parametersPerEvent = 4;
    limits.parameterBytes = 16;
    limits.propertiesPerInstall = 4;
    limits.feedbackKept = 4;
    limits.eventBytesKept = 2000;
    // Shares that a session's fifty calls can use up. The mail limits stay, which each session's sign-in needs.
    limits.reportsFromClient = {20, 10 * 60};
    limits.eventsFromClient = {40, 24 * 3600};
    limits.installsFromClient = {4, 24 * 3600};
    limits.bytesFromClient = {4000, 24 * 3600};
    static auto* running = new server::Server({.publicUrl = kPublicUrl,
                                               .onlineFolder = Files::ContentPath("online"),
                                               .clientHeader = kClientHeader,
                                               .limits = limits,
                                               .clock = [] { return g_now.load(); },
                                               .onFault =
                                                   [](const std::string& fault) {
                                                       fmt::print(stderr, "The server failed: {}\n", fault);
                                                       std::abort();
                                                   }});
    return *running;
}

// libFuzzer's timer interrupts the calls that wait, which then fail with EINTR and must be made again.
void Connect(int socket) {
    const sockaddr_in address{AF_INET, htons(BackEnd().Port()), {htonl(INADDR_LOOPBACK)}};
    while (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EISCONN) {
        if (errno != EINTR && errno != EALREADY) std::abort();
        pollfd ready{socket, POLLOUT, 0};
        poll(&ready, 1, 100);
    }
}

// A request that may be incomplete is ended by closing, or the server would wait for the rest.
std::string Exchange(const std::string& request, bool isComplete) {
    const FileDescriptor connection(socket(AF_INET, SOCK_STREAM, 0));
    Connect(connection.Number());
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t count = send(connection.Number(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR) break;  // the server may close early on a request that it refuses
        sent += std::max<ssize_t>(count, 0);
    }
    if (!isComplete) shutdown(connection.Number(), SHUT_WR);

    std::string answer;
    char buffer[4096];
    for (ssize_t count; (count = read(connection.Number(), buffer, sizeof buffer)) != 0;) {
        if (count > 0) {
            answer.append(buffer, count);
        } else if (errno != EINTR) {
            break;
        }
    }
    return answer;
}

bool Names(std::string_view headers, std::string_view name) {
    const std::string lower = ToLower(headers);
    const std::string line = ToLower(name) + ":";
    return lower.starts_with(line) || Contains(lower, "\r\n" + line);
}

// A call as the game makes it, with the body's length. `headers` ("Name: value\r\n" each) replace the Host and the
// forwarded address that the harness sends otherwise.
std::string Post(std::string_view path, std::string_view body, const std::string& token, const std::string& client,
                 std::string headers = "") {
    if (!Names(headers, "Host")) headers += fmt::format("Host: 127.0.0.1:{}\r\n", BackEnd().Port());
    if (!Names(headers, kClientHeader)) headers += fmt::format("{}: for={}\r\n", kClientHeader, client);
    return Exchange(fmt::format("POST {} HTTP/1.1\r\n{}Content-Type: application/json\r\nAuthorization: Bearer {}\r\n"
                                "Content-Length: {}\r\n\r\n{}",
                                path, headers, token, body.size(), body),
                    true);
}

nlohmann::json BodyOf(const std::string& answer) {
    const size_t start = answer.find("\r\n\r\n");
    return nlohmann::json::parse(start == std::string::npos ? "" : answer.substr(start + 4), nullptr, false);
}

std::string StatusOf(const std::string& answer) {
    return answer.empty() ? "nothing" : answer.substr(0, answer.find('\r'));
}

// A signed-in player, and a mail to another one that is still to be used.
struct Session {
    std::string client;
    std::string token;
    server::Mail mail;
    std::string resetToken;  // of the player's own password reset

    std::string Expand(std::string_view text) const {
        const std::pair<std::string_view, std::string> values[] = {{"$PORT", std::to_string(BackEnd().Port())},
                                                                   {"$LINK", mail.link},
                                                                   {"$CODE", mail.code},
                                                                   {"$RESET", resetToken}};
        std::string expanded(text);
        for (const auto& [name, value] : values) expanded = ReplaceAll(expanded, name, value);
        return expanded;
    }

    // The mail that the function has just sent to the address, once the outbox holds it; else what went wrong.
    std::variant<server::Mail, std::string> MailTo(const std::string& address,
                                                   server::MailKind kind = server::MailKind::SignIn) const {
        const std::string function =
            kind == server::MailKind::SignIn ? "/functions/sendLinkEmail" : "/functions/sendResetPasswordEmail";
        const std::string answer = Post(function, nlohmann::json{{"email", address}}.dump(), "", client);
        if (BodyOf(answer).value("response", "") != "ok") {
            return fmt::format("{} for {} answered {}: {}", function, address, StatusOf(answer), BodyOf(answer).dump());
        }
        const int64_t sent = g_now;
        for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < kMailWait;
             std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
            for (const server::Mail& pending : BackEnd().PendingMail()) {
                if (pending.to == address && pending.kind == kind && pending.sent >= sent) {
                    return pending;
                }
            }
        }
        return fmt::format("the server said that it mailed {}, but no mail reached its outbox in {} s", address,
                           kMailWait.count());
    }

    // Each session is a new player, from an address of its own, so that no input can use up what the next one needs.
    static Session Begin(int number) {
        g_now += kSecondsBetweenSessions;
        Session session{.client = fmt::format("10.{}.{}.{}", number >> 16 & 255, number >> 8 & 255, number & 255)};
        const std::string email = fmt::format("player{}@example.com", number);
        const auto mailed = session.MailTo(email);
        if (const auto* trouble = std::get_if<std::string>(&mailed)) GiveUp(*trouble);
        const server::Mail* own = std::get_if<server::Mail>(&mailed);
        const std::string answer =
            Post("/auth/link", nlohmann::json{{"email", email}, {"link", own->link}}.dump(), "", session.client);
        const nlohmann::json signedIn = BodyOf(answer);
        if (!signedIn.is_object() || !signedIn.contains("token")) {
            GiveUp(
                fmt::format("/auth/link answered {} to the link just mailed: {}", StatusOf(answer), signedIn.dump()));
        }
        session.token = signedIn.at("token");
        // The inputs may have used up what this address may be sent; they then have no live mail to play with.
        const auto other = session.MailTo("bob@example.com");
        if (const auto* live = std::get_if<server::Mail>(&other)) session.mail = *live;
        const auto reset = session.MailTo(email, server::MailKind::PasswordReset);
        if (const auto* trouble = std::get_if<std::string>(&reset)) GiveUp(*trouble);
        const std::string& resetLink = std::get<server::Mail>(reset).link;
        if (!Contains(resetLink, "?token=")) GiveUp("the link of a password reset carries no token: " + resetLink);
        session.resetToken = resetLink.substr(resetLink.find("?token=") + 7);
        return session;
    }
};

// What the inputs were answered, by status; libFuzzer runs an input a second time when it looks for a leak. A set-up in
// which every input is refused before any handler serves it, as with a Host that the server does not answer for,
// fuzzes nothing past that refusal, so it fails at the end.
struct Tally {
    std::map<std::string, int> byStatus;
    int inputs = 0;
    int served = 0;
};

Tally& Answers() {
    static auto* tally = new Tally;
    return *tally;
}

void Count(const std::string& answer) {
    const std::string status = answer.starts_with("HTTP/1.") && answer.size() >= 12 ? answer.substr(9, 3) : "none";
    Tally& tally = Answers();
    if (tally.inputs++ == 0)
        std::atexit([] {
            const Tally& counted = Answers();
            std::string statuses;
            for (const auto& [status, count] : counted.byStatus) statuses += fmt::format(" {} x{}", status, count);
            fmt::print(stderr, "The server served {} of the inputs' {} calls with a 2xx; by status:{}\n",
                       counted.served, counted.inputs, statuses);
            if (counted.served == 0) {
                fmt::print(stderr, "No input reached a handler of the server\n");
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
    ++tally.byStatus[status];
    if (status.starts_with('2')) ++tally.served;
}

}  // namespace

// "/path body" is a well-formed call by a signed-in player. Lines "Name: value" before it are headers of that call, and
// a Host or a forwarded address among them is sent in place of the harness's own. Anything else goes onto the wire as
// it is. Everywhere $PORT is the port that the server listens on, $LINK and $CODE are those of a live sign-in mail to
// another player, and $RESET is the token of the player's own password reset.
void ReadServerRequest(const std::string& input) {
    static int requests = 0;
    static int sessions = 0;
    static Session session;
    if (requests++ % kRequestsPerSession == 0) session = Session::Begin(++sessions);
    g_now += kSecondsPerRequest;

    std::string headers;
    size_t callStart = 0;
    while (callStart < input.size() && input[callStart] != '/') {
        const size_t end = input.find('\n', callStart);
        if (end == std::string::npos || input.find(": ", callStart) > end) break;
        headers += input.substr(callStart, end - callStart - (input[end - 1] == '\r')) + "\r\n";
        callStart = end + 1;
    }
    const std::string call = input.substr(callStart);
    const size_t gap = call.find_first_of(" \r\n");
    if (call.starts_with('/') && gap != std::string::npos) {
        Count(Post(call.substr(0, gap), session.Expand(call.substr(gap + 1)), session.token, session.client,
                   session.Expand(headers)));
    } else {
        Count(Exchange(session.Expand(input), false));
    }
}

}  // namespace vmag::fuzz
