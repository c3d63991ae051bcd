// Puts the back end under the load of many players at once, and says what one machine carries.
#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Reports.h"
#include "backend/server/Server.h"

#include <fmt/format.h>
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using vmag::server::Json;
using Moment = std::chrono::steady_clock::time_point;

// The proxy's header, so that each player is a client of its own, as players behind a real proxy are.
constexpr const char* kClientHeader = "X-Real-IP";

enum Kind { kMail, kCode, kLink, kConfig, kTime, kFunction, kAnalytics, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {"mail", "code",     "link",     "config",
                                                        "time", "function", "analytics"};

struct Options {
    int clients = 64;
    double seconds = 20;
    int batchEvents = 5;
    int functionEvery = 8;  // rounds, so that feedback stays under its limit at full speed
    fs::path dataFolder;
};

// What one player saw.
struct Tally {
    std::array<std::vector<double>, kKinds> milliseconds;  // of the calls that were answered as they should be
    std::array<int, kKinds> refused{};                     // 429
    std::array<int, kKinds> failed{};                      // anything else, with no answer among them
    std::int64_t acceptedEvents = 0;
    bool signedUp = false;
};

struct Answer {
    int status = 0;  // 0 when there was none
    Json body;
    std::string retryAfter;
    double milliseconds = 0;
};

double MillisecondsSince(Moment start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One simulated player: an address, a network address of its own, and what it saw.
class Player {
public:
    Player(const vmag::server::Server& server, int number)
        : m_server(server),
          m_email(fmt::format("player{}@load.invalid", number)),
          m_client(fmt::format("10.{}.{}.{}", number >> 16 & 255, number >> 8 & 255, number & 255)),
          m_install(fmt::format("load-{}", number)),
          m_http("127.0.0.1", server.Port()) {
        m_http.set_connection_timeout(30);
        m_http.set_read_timeout(30);
    }

    // Signs up as the game does, through the code of the mail.
    void SignUp() {
        if (CallFunction(kMail, "sendLinkEmailClient", {{"email", m_email}, {"checkEmail", false}}) != "ok") return;
        std::string code;
        for (const vmag::server::Mail& mail : m_server.PendingMail()) {
            if (mail.to == m_email) code = mail.code;
        }
        const std::string link = CallFunction(kCode, "getLinkCode", {{"email", m_email}, {"code", code}});
        if (link.empty() || link == "error") return;
        const Answer session = Post(kLink, "/auth/link", {{"email", m_email}, {"link", link}});
        m_token = session.status == 200 ? session.body.value("token", "") : "";
        tally.signedUp = !m_token.empty();
    }

    // What a game does while it is played, back to back.
    void Play(Moment end, const Options& options) {
        for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
            Post(kConfig, "/config", Json::object());
            GetTime();
            if (round % options.functionEvery == 0) {
                CallFunction(kFunction, "saveFeedback", {{"feedback", "Fun"}, {"sentiment", 5}});
            }
            SendBatch(options.batchEvents);
        }
    }

    const std::string& Install() const { return m_install; }

    // Keeps sending until turned down, and gives that answer.
    Answer FloodAnalytics(int batchEvents) {
        for (int batch = 0; batch < 200; ++batch) {
            const Answer answer = SendBatch(batchEvents);
            if (answer.status != 200) return answer;
        }
        return {};
    }

    Answer GuessCodes() {
        for (int guess = 0; guess < 1000; ++guess) {
            const Answer answer = Post(kCode, "/functions/getLinkCode", {{"email", m_email}, {"code", "000000"}});
            if (!answer.retryAfter.empty() || answer.status != 200) return answer;
        }
        return {};
    }

    Tally tally;

private:
    Answer SendBatch(int count) {
        Json events = Json::array();
        for (int i = 0; i < count; ++i) {
            events.push_back({{"id", fmt::format("{}-{}", m_install, m_eventsSent + i)},
                              {"name", "level_up"},
                              {"parameters", {{"character", "laser"}, {"level", i}}}});
        }
        const Json batch = {{"install", m_install}, {"properties", {{"colour", "red"}}}, {"events", events}};
        const Answer answer = Post(kAnalytics, "/analytics", batch);
        if (answer.status == 200) {
            m_eventsSent += count;
            tally.acceptedEvents += count;
        }
        return answer;
    }

    std::string CallFunction(Kind kind, const std::string& name, const Json& request) {
        const Answer answer = Post(kind, "/functions/" + name, request);
        return answer.status == 200 ? answer.body.value("response", "") : "";
    }

    Answer Post(Kind kind, const std::string& path, const Json& body) {
        httplib::Headers headers = {{kClientHeader, m_client}};
        if (!m_token.empty()) headers.emplace("Authorization", "Bearer " + m_token);
        const Moment start = std::chrono::steady_clock::now();
        return Note(kind, start, m_http.Post(path, headers, body.dump(), "application/json"));
    }

    void GetTime() {
        const Moment start = std::chrono::steady_clock::now();
        Note(kTime, start, m_http.Get("/time", {{kClientHeader, m_client}}));
    }

    Answer Note(Kind kind, Moment start, const httplib::Result& result) {
        const double spent = MillisecondsSince(start);
        Answer answer;
        if (result) {
            answer = {result->status, Json::parse(result->body, nullptr, false),
                      result->get_header_value("Retry-After")};
        }
        answer.milliseconds = spent;
        // A function turns a player down in its answer's text, and says when to come back.
        const bool deferred = answer.status == 429 || !answer.retryAfter.empty();
        if (deferred) {
            ++tally.refused[kind];
        } else if (answer.status == 200) {
            tally.milliseconds[kind].push_back(spent);
        } else {
            ++tally.failed[kind];
        }
        return answer;
    }

    const vmag::server::Server& m_server;
    const std::string m_email;
    const std::string m_client;
    const std::string m_install;
    httplib::Client m_http;
    std::string m_token;
    int m_eventsSent = 0;
};

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

void PrintTable(std::vector<Tally>& tallies, double seconds) {
    std::array<std::vector<double>, kKinds> merged;
    std::array<int, kKinds> refused{};
    std::array<int, kKinds> failed{};
    std::size_t requests = 0;
    for (Tally& tally : tallies) {
        for (int kind = 0; kind < kKinds; ++kind) {
            merged[kind].insert(merged[kind].end(), tally.milliseconds[kind].begin(), tally.milliseconds[kind].end());
            refused[kind] += tally.refused[kind];
            failed[kind] += tally.failed[kind];
            requests += tally.milliseconds[kind].size() + tally.refused[kind] + tally.failed[kind];
        }
    }
    fmt::print("{} clients, {:.1f} s, {} requests, {:.0f} requests/s\n", tallies.size(), seconds, requests,
               static_cast<double>(requests) / seconds);
    fmt::print("{:<10} {:>8} {:>8} {:>8} {:>8} {:>8}\n", "call", "answered", "p50 ms", "p99 ms", "refused", "failed");
    for (int kind = 0; kind < kKinds; ++kind) {
        fmt::print("{:<10} {:>8} {:>8.1f} {:>8.1f} {:>8} {:>8}\n", kKindNames[kind], merged[kind].size(),
                   Percentile(merged[kind], 0.5), Percentile(merged[kind], 0.99), refused[kind], failed[kind]);
    }
}

// Counts what the server said it had taken and no longer has. Past its total, the server lets the oldest events go,
// so only those that it should have kept count.
void PrintLosses(const std::vector<Tally>& tallies, const vmag::server::ServerSettings& settings) {
    std::int64_t accepted = 0;
    std::int64_t accounts = 0;
    for (const Tally& tally : tallies) {
        accepted += tally.acceptedEvents;
        accounts += tally.signedUp ? 1 : 0;
    }
    vmag::server::Database database(settings.databaseFile);
    const std::int64_t events = database.First("SELECT count(*) FROM events WHERE install LIKE 'load-%'")->Int(0);
    const std::int64_t users = database.First("SELECT count(*) FROM users")->Int(0);
    const std::int64_t kept = std::min(accepted, vmag::server::Reports::kEventsKept);
    fmt::print("lost: {} of {} accepted events ({} kept), {} of {} signed-up accounts\n", kept - events, accepted, kept,
               accounts - users, accounts);
}

void PrintRefusal(const char* what, const Answer& answer) {
    if (answer.status == 0) {
        fmt::print("past the limits, {}: never turned down\n", what);
        return;
    }
    const std::string said = answer.body.contains("error") ? answer.body.value("error", "")
                                                           : fmt::format("\"{}\"", answer.body.value("response", ""));
    fmt::print("past the limits, {}: status {} {}, Retry-After {} s, answered in {:.1f} ms\n", what, answer.status,
               said, answer.retryAfter, answer.milliseconds);
}

void Run(const Options& options) {
    vmag::server::ServerSettings settings;
    settings.databaseFile = options.dataFolder / "backend.db";
    settings.outboxFolder = options.dataFolder / "outbox";
    settings.onlineFolder = fs::read_symlink("/proc/self/exe").parent_path() / "../share/vormagant/content/online";
    settings.clientHeader = kClientHeader;
    std::atomic<int> faults = 0;
    settings.onFault = [&faults](const std::string& fault) {
        if (faults++ < 5) fmt::print(stderr, "server fault: {}\n", fault);
    };
    const vmag::server::Server server(settings);

    std::vector<std::unique_ptr<Player>> players;
    for (int number = 0; number < options.clients; ++number) {
        players.push_back(std::make_unique<Player>(server, number));
    }
    const Moment start = std::chrono::steady_clock::now();
    const Moment end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(options.seconds));
    {
        std::vector<std::jthread> threads;
        for (const auto& player : players) {
            threads.emplace_back([&player, end, &options] {
                player->SignUp();
                player->Play(end, options);
            });
        }
    }
    const double seconds = MillisecondsSince(start) / 1000;

    std::vector<Tally> tallies;
    for (const auto& player : players) {
        tallies.push_back(player->tally);
    }
    PrintTable(tallies, seconds);
    PrintLosses(tallies, settings);
    fmt::print("server faults: {}\n", faults.load());

    Player flood(server, options.clients);
    PrintRefusal("analytics", flood.FloodAnalytics(static_cast<int>(settings.limits.eventsPerBatch)));
    PrintRefusal("code guesses", flood.GuessCodes());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Runs simulated players against a back end of its own on loopback, and prints what it carried.");
    app.option_defaults()->always_capture_default();
    app.add_option("--clients", options.clients, "Players at once, each at a network address of its own")
        ->check(CLI::Range(1, 60'000));
    app.add_option("--seconds", options.seconds, "How long they play")->check(CLI::PositiveNumber);
    app.add_option("--batch-events", options.batchEvents, "Events in each analytics batch")->check(CLI::Range(1, 1000));
    app.add_option("--function-every", options.functionEvery, "Rounds of play between two function calls")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", options.dataFolder, "Where the server keeps its files; a new folder unless given");
    CLI11_PARSE(app, argc, argv);

    const bool temporary = options.dataFolder.empty();
    if (temporary) {
        options.dataFolder = fs::temp_directory_path() / fmt::format("vormagant-load-{}", getpid());
    }
    fs::create_directories(options.dataFolder);
    try {
        Run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
    if (temporary) fs::remove_all(options.dataFolder);
    return EXIT_SUCCESS;
}
