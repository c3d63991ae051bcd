// Puts the back end under the load of many players at once, and says what one machine carries.
#include "Stragglers.h"
#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/Reports.h"
#include "backend/server/Server.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vmag::server::Json;
using Moment = std::chrono::steady_clock::time_point;

// The proxy's header, so that each player is a client of its own, as players behind a real proxy are.
constexpr const char* kClientHeader = "X-Real-IP";
// What a player sends in that header to a proxy in front, which should write its own value over it.
constexpr const char* kForgedClient = "198.51.100.1";
// What the country lookup must carry, in its query as the game sends it.
constexpr const char* kCountrySecret = "load-country-secret";
// Serves as both the connect timeout and the whole request's timeout. It is a long because
// curl_easy_setopt is variadic and reads these options as long, so an int would be passed with the
// wrong size.
constexpr long kSecondsToAnswer = 30;

// Used as an index into the per-kind arrays of Tally and PrintTable. kKinds must stay last, since
// its value is the number of kinds and sizes those arrays.
enum Kind { kMail, kCode, kLink, kCountry, kConfig, kTime, kFunction, kAnalytics, kKinds };
// Indexed by Kind, so the names must follow the order of the enum. PrintTable prints them as the
// first column.
constexpr std::array<const char*, kKinds> kKindNames = {"mail",   "code", "link",     "country",
                                                        "config", "time", "function", "analytics"};

// The initial values are the command line's defaults, because main binds its options straight to
// these fields. A count of 0 leaves the matching extra load out of the run.
struct Options {
    int clients = 64;
    double seconds = 20;
    int batchEvents = 5;
    int functionEvery = 8;  // rounds, so that feedback stays under its limit at full speed
    // Left empty on the command line, main fills it with a temporary folder and removes that
    // folder after a run that succeeds.
    fs::path dataFolder;
    int port = 0;
    vmag::load::Endpoint proxy;  // where the players connect, when a proxy stands in front
    int slow = 0;
    int idle = 0;
    double dripSeconds = 3;
    int headerFloods = 0;
    int floodLines = 2'000'000;
    int slowBodies = 0;
    int keptAlive = 0;
    double keptAliveSeconds = 5;
    double roundSeconds = 0;
    std::string caFile;
    bool deadRelay = false;
    int mailRequests = 0;
    int holders = 0;
    std::string hold = "mail";
    int holdCalls = 32;
    int resetMails = 0;
    double resetSeconds = 0.5;

    // Port 0 stands for no proxy. ParseEndpoint refuses port 0, so a proxy given with --via makes
    // this true.
    bool ThroughProxy() const { return proxy.port != 0; }
};

// What one player saw.
struct Tally {
    std::array<std::vector<double>, kKinds> milliseconds;  // of the calls that were answered as they should be
    std::array<int, kKinds> refused{};                     // 429
    std::array<int, kKinds> failed{};                      // anything else, with no answer among them
    // Grows by a whole batch when /analytics answers 200. PrintLosses compares the sum over the
    // players with what the database holds.
    std::int64_t acceptedEvents = 0;
    bool signedUp = false;
};

// A default Answer has status 0, which the callers read as no answer. The body is a discarded JSON
// value when the reply was not JSON, as Send parses without exceptions.
struct Answer {
    int status = 0;  // 0 when there was none
    Json body;
    std::string retryAfter;
    double milliseconds = 0;
};

// Requests over one connection that is kept, from a loopback address of its own, in TLS for an https address.
class HttpClient {
public:
    HttpClient(std::string base, const std::string& source, const std::string& caFile)
        : m_base(std::move(base)), m_curl(curl_easy_init()) {
        // Keeps libcurl from using signals for its timeouts. Signals act on the whole process, and
        // many of these clients run on threads of their own.
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_INTERFACE, source.c_str());
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kSecondsToAnswer);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, kSecondsToAnswer);
        if (!caFile.empty()) curl_easy_setopt(m_curl, CURLOPT_CAINFO, caFile.c_str());
        // Both callbacks are static because libcurl takes plain function pointers. The object that
        // they fill is handed over anew in Send through WRITEDATA and HEADERDATA.
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &HttpClient::Take);
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &HttpClient::TakeHeader);
    }
    // The handle is freed in the destructor, so a copy would free it twice.
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() { curl_easy_cleanup(m_curl); }

    // Gives up on each request after `seconds`, and resets its connection rather than closing it.
    void ResetAfter(double seconds) {
        // This replaces the whole-request timeout set in the constructor, as the later of the two
        // options wins; 0.5 s becomes 500 ms. The socket callback runs when a socket is created,
        // so this must be called before the first Send to affect its connection.
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, static_cast<long>(seconds * 1000));
        curl_easy_setopt(m_curl, CURLOPT_SOCKOPTFUNCTION, &HttpClient::ResetOnClose);
    }

    // A POST of `body`, or a GET without one; the status is 0 when nothing came back.
    Answer Send(const std::string& path, const std::vector<std::string>& headers, const std::string* body) {
        // The list holds copies of the header strings and must live until the transfer is over.
        // The handle keeps the old pointer after the list is freed, which does no harm because the
        // next Send sets a new list before it performs.
        curl_slist* list = nullptr;
        for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
        if (body) list = curl_slist_append(list, "Content-Type: application/json");
        const std::string url = m_base + path;
        curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, list);
        if (body) {
            // libcurl does not copy this data, so the caller's body must outlive the transfer,
            // which it does as Send blocks. The size is given too, so that the length does not
            // depend on a terminating zero.
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body->data());
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        } else {
            // The handle is reused and remembers its last method, so after a POST it has to be
            // switched back to GET explicitly.
            curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        }
        // Lives on the stack for one transfer. The two pointers to it would dangle afterwards, but
        // they are set again before the next perform.
        Received received;
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &received);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &received);
        const CURLcode outcome = curl_easy_perform(m_curl);
        curl_slist_free_all(list);
        Answer answer;
        // On a timeout, a refused connection or a broken transfer the Answer stays as constructed,
        // with status 0. An HTTP error status is still CURLE_OK here, so a 429 or a 500 arrives
        // with its number and body.
        if (outcome == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
            answer.status = static_cast<int>(status);
            answer.body = Json::parse(received.body, nullptr, false);
            answer.retryAfter = received.retryAfter;
        }
        return answer;
    }

private:
    struct Received {
        std::string body;
        std::string retryAfter;
    };

    static int ResetOnClose(void*, curl_socket_t socket, curlsocktype) {
        // Lingering on with a time of 0 makes close() drop unsent data and send a reset instead of
        // the usual orderly end. The far end then sees an aborted connection.
        const linger reset{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        return CURL_SOCKOPT_OK;
    }

    // May be called several times for one body, hence the append. Returning anything but the
    // number of bytes offered would make libcurl abort the transfer.
    static std::size_t Take(char* data, std::size_t size, std::size_t count, void* into) {
        static_cast<Received*>(into)->body.append(data, size * count);
        return size * count;
    }

    // libcurl calls this once for each header line, with its line break. Names are matched in a
    // lowered copy, as their case is free, while the value is cut from the original. For
    // "Retry-After: 60\r\n" the name takes 12 characters, from is 13 and to is 14, which gives
    // "60". With an empty value to falls on the colon, before from, and the result is empty.
    static std::size_t TakeHeader(char* data, std::size_t size, std::size_t count, void* into) {
        constexpr std::string_view kName = "retry-after:";
        std::string line(data, size * count);
        std::string lower = line;
        // The cast to unsigned char matters: std::tolower is undefined for the negative values
        // that a plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.starts_with(kName)) {
            const std::size_t from = line.find_first_not_of(' ', kName.size());
            const std::size_t to = line.find_last_not_of(" \r\n");
            static_cast<Received*>(into)->retryAfter = from <= to ? line.substr(from, to - from + 1) : "";
        }
        return size * count;
    }

    // Has no trailing slash, since Send appends paths that begin with one.
    std::string m_base;
    // Owned by this object. Keeping one handle across calls is what lets libcurl reuse the
    // connection. A handle must not be used by two threads at once, so each thread here makes a
    // client of its own.
    CURL* m_curl;
};

std::string BaseUrl(const vmag::load::Endpoint& endpoint) {
    return fmt::format("{}://{}:{}", endpoint.tls ? "https" : "http", endpoint.address, endpoint.port);
}

double MillisecondsSince(Moment start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One simulated player: an address, a network address of its own, and what it saw.
class Player {
public:
    // Each player connects from a loopback address of its own, which a proxy in front names in its header; to the
    // server directly, the player names it itself.
    Player(const vmag::server::Server& server, const Options& options, int number)
        : m_server(server),
          m_email(fmt::format("player{}@load.invalid", number)),
          m_client(fmt::format("127.{}.{}.{}", 1 + number / 62'500, number / 250 % 250, 1 + number % 250)),
          m_sentClient(options.ThroughProxy() ? kForgedClient : m_client),
          m_install(fmt::format("load-{}", number)),
          m_http(BaseUrl(options.ThroughProxy() ? options.proxy : vmag::load::Endpoint{"127.0.0.1", server.Port()}),
                 m_client, options.caFile) {}

    // Signs up as the game does, through the code of the mail.
    void SignUp() {
        // Four steps that depend on each other: ask for the mail, read its code, trade the code
        // for a link, trade the link for a token. A failure at any step leaves m_token empty and
        // signedUp false. The player still plays afterwards, but without the feedback call.
        if (CallFunction(kMail, "sendLinkEmailClient", {{"email", m_email}, {"checkEmail", false}}) != "ok") return;
        std::string code;
        // The mail is read straight from the server object in this process, so no mailbox is
        // needed. If several mails to the address are pending, the code of the last one in the
        // list is used.
        for (const vmag::server::Mail& mail : m_server.PendingMail()) {
            if (mail.to == m_email) code = mail.code;
        }
        const std::string link = CallFunction(kCode, "getLinkCode", {{"email", m_email}, {"code", code}});
        if (link.empty() || link == "error") return;
        const Answer session = Post(kLink, "/auth/link", {{"email", m_email}, {"link", link}});
        // A 200 without a token in it also yields an empty string, so signedUp means that a token
        // was really received.
        m_token = session.status == 200 ? session.body.value("token", "") : "";
        tally.signedUp = !m_token.empty();
    }

    // What a game does while it is played, back to back.
    // What a game does while it is played, back to back or a round every --round-seconds.
    void Play(Moment end, const Options& options) {
        // Asked once per play rather than in each round, and before the first round, so it also
        // counts in the table.
        Get(kCountry, fmt::format("/GeoIPLookup?secret={}", kCountrySecret));
        const auto pause = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options.roundSeconds));
        // The end is checked between rounds, so a round that began in time is finished after it.
        // That is one reason why Run measures the elapsed time itself instead of using --seconds.
        for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
            const Moment started = std::chrono::steady_clock::now();
            Post(kConfig, "/config", Json::object());
            Get(kTime, "/time");
            // Round 0 counts as a multiple, so with the default of 8 the feedback goes out in
            // rounds 0, 8, 16 and so on. Players without a token skip it.
            if (round % options.functionEvery == 0 && !m_token.empty()) {
                CallFunction(kFunction, "saveFeedback", {{"feedback", "Fun"}, {"sentiment", 5}});
            }
            SendBatch(options.batchEvents);
            // Paced from the start of the round, so a round of 0.3 s with a pause of 1 s sleeps
            // for 0.7 s. A pause of 0 gives a moment already past and returns at once. Taking the
            // earlier of the two keeps a long pause from running past the end.
            std::this_thread::sleep_until(std::min(started + pause, end));
        }
    }

    const std::string& Install() const { return m_install; }

    // Keeps sending until turned down, and gives that answer.
    Answer FloodAnalytics(int batchEvents) {
        // The bound keeps this from running forever against a server that accepts everything. In
        // that case the empty Answer with status 0 is returned, which PrintRefusal reports as
        // never turned down.
        for (int batch = 0; batch < 200; ++batch) {
            const Answer answer = SendBatch(batchEvents);
            if (answer.status != 200) return answer;
        }
        return {};
    }

    Answer GuessCodes() {
        for (int guess = 0; guess < 1000; ++guess) {
            const Answer answer = Post(kCode, "/functions/getLinkCode", {{"email", m_email}, {"code", "000000"}});
            // A function may turn a caller down with status 200 and a Retry-After header, so the
            // header is tested as well as the status. A merely wrong code that comes back as a
            // plain 200 lets the guessing go on.
            if (!answer.retryAfter.empty() || answer.status != 200) return answer;
        }
        return {};
    }

    Tally tally;

private:
    // Event ids continue from the number accepted so far. After one accepted batch of 5, player 7
    // has sent load-7-0 to load-7-4, and the next batch begins at load-7-5. A refused batch does
    // not move the counter, so its ids are used again by the next one.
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

    // Gives the "response" text of a 200. Any other status, or a 200 without that field, gives an
    // empty string, so the callers need just one test for failure.
    std::string CallFunction(Kind kind, const std::string& name, const Json& request) {
        const Answer answer = Post(kind, "/functions/" + name, request);
        return answer.status == 200 ? answer.body.value("response", "") : "";
    }

    Answer Post(Kind kind, const std::string& path, const Json& body) {
        std::vector<std::string> headers = {fmt::format("{}: {}", kClientHeader, m_sentClient)};
        // The calls of SignUp go out without this header, since the token is set by its last step.
        if (!m_token.empty()) headers.push_back("Authorization: Bearer " + m_token);
        // Serialised before the clock starts, so that the time measured is that of the request and
        // not of building a large batch.
        const std::string text = body.dump();
        const Moment start = std::chrono::steady_clock::now();
        return Note(kind, start, m_http.Send(path, headers, &text));
    }

    void Get(Kind kind, const std::string& path) {
        const Moment start = std::chrono::steady_clock::now();
        // The null body is what makes Send issue a GET. Unlike Post, this sends no token, even for
        // a player who is signed in.
        Note(kind, start, m_http.Send(path, {fmt::format("{}: {}", kClientHeader, m_sentClient)}, nullptr));
    }

    // Puts every call into exactly one of refused, answered or failed, which is why PrintTable can
    // add the three up to the number of requests. The order of the tests matters: a 200 with a
    // Retry-After is a refusal and must not enter the latencies.
    Answer Note(Kind kind, Moment start, Answer answer) {
        const double spent = MillisecondsSince(start);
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

    // Held by reference, so the server must outlive the player. Run creates the server first, and
    // locals are destroyed in reverse order.
    const vmag::server::Server& m_server;
    const std::string m_email;
    const std::string m_client;
    // Goes into the client header. Through a proxy it is the same for all players, so they count
    // as separate clients only if the proxy replaces it with the address that they connect from.
    const std::string m_sentClient;
    const std::string m_install;
    HttpClient m_http;
    std::string m_token;
    int m_eventsSent = 0;
};

// Picks an existing value at the rounded-down rank, without interpolating. For 200 values and a
// fraction of 0.99 that is 0.99 * 199 = 197.01, so index 197; a fraction of 1 gives the largest.
// It reorders the caller's vector, which does not disturb later calls on the same values. An empty
// vector gives 0.
double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Percentiles are taken over the calls of all players together, since averaging the percentiles of
// single players would hide a few slow ones. Refused and failed calls count in the request rate
// but have no latency in the table.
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
    fmt::print("{:<10} {:>8} {:>8} {:>8} {:>8} {:>8} {:>8}\n", "call", "answered", "p50 ms", "p99 ms", "max ms",
               "refused", "failed");
    for (int kind = 0; kind < kKinds; ++kind) {
        fmt::print("{:<10} {:>8} {:>8.1f} {:>8.1f} {:>8.1f} {:>8} {:>8}\n", kKindNames[kind], merged[kind].size(),
                   Percentile(merged[kind], 0.5), Percentile(merged[kind], 0.99), Percentile(merged[kind], 1.0),
                   refused[kind], failed[kind]);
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
    // A count without grouping yields one row even for an empty table, so the result can be
    // dereferenced. The pattern matches the install names that Player builds from its number.
    const std::int64_t events = database.First("SELECT count(*) FROM events WHERE install LIKE 'load-%'")->Int(0);
    const std::int64_t users = database.First("SELECT count(*) FROM users")->Int(0);
    // The most that the server can still be expected to hold. If it had accepted 1,200 events and
    // kept at most 1,000, finding 1,000 rows would be a loss of 0 and finding 990 a loss of 10.
    const std::int64_t kept = std::min(accepted, vmag::server::Reports::kEventsKept);
    fmt::print("lost: {} of {} accepted events ({} kept), {} of {} signed-up accounts\n", kept - events, accepted, kept,
               accounts - users, accounts);
}

void PrintRefusal(const char* what, const Answer& answer) {
    if (answer.status == 0) {
        fmt::print("past the limits, {}: never turned down\n", what);
        return;
    }
    // Endpoints explain a refusal under "error" and functions under "response". The latter is
    // printed in quotes, which tells the two apart in the output.
    const std::string said = answer.body.contains("error") ? answer.body.value("error", "")
                                                           : fmt::format("\"{}\"", answer.body.value("response", ""));
    fmt::print("past the limits, {}: status {} {}, Retry-After {} s, answered in {:.1f} ms\n", what, answer.status,
               said, answer.retryAfter, answer.milliseconds);
}

// Sends the header floods all at once, and says how they ended and what the server's process held before and after.
void FloodHeaders(const vmag::load::Endpoint& target, const Options& options) {
    // The server runs inside this process, so these figures also contain the memory of the load
    // tool itself, including the threads and clients that it made. The difference between before
    // and after says more than either number.
    const vmag::load::Memory before = vmag::load::MemoryOfThisProcess();
    // Sized once before the threads start and not resized, so the references that they hold stay
    // valid. Each thread writes to its own element, which needs no lock.
    std::vector<vmag::load::FloodOutcome> outcomes(static_cast<std::size_t>(options.headerFloods));
    {
        std::vector<std::jthread> threads;
        for (vmag::load::FloodOutcome& outcome : outcomes) {
            threads.emplace_back([&outcome, &target, &options] {
                // An exception that left the thread's function would end the whole program. Caught
                // here, the flood keeps its default outcome and the others go on.
                try {
                    outcome = vmag::load::FloodHeaders(target, options.floodLines);
                } catch (const std::exception& error) {
                    fmt::print(stderr, "header flood: {}\n", error.what());
                }
            });
        }
    }
    // The server's threads may still be letting go of what they read.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const vmag::load::Memory after = vmag::load::MemoryOfThisProcess();

    std::map<int, int> statuses;
    double sent = 0;
    double seconds = 0;
    for (const vmag::load::FloodOutcome& outcome : outcomes) {
        ++statuses[outcome.status];
        // The largest value over all floods, not a sum or an average, which is why the printed
        // line says "each within".
        sent = std::max(sent, outcome.sentMegabytes);
        seconds = std::max(seconds, outcome.seconds);
    }
    std::vector<std::string> answers;
    for (const auto& [status, count] : statuses) {
        answers.push_back(fmt::format("{} x{}", status == 0 ? "no answer" : std::to_string(status), count));
    }
    fmt::print("header floods: {} at once of {} lines of 60 bytes; answered {}, each within {:.1f} MB and {:.1f} s\n",
               options.headerFloods, options.floodLines, fmt::join(answers, ", "), sent, seconds);
    fmt::print(
        "memory of the server's process: {:.0f} MB before, {:.0f} MB after; its peak {:.0f} MB, then {:.0f} MB\n",
        before.residentMegabytes, after.residentMegabytes, before.peakMegabytes, after.peakMegabytes);
}

// A mail relay that takes connections and never says a word, until it is destroyed. It counts the connections that
// the server holds open at once.
class DeadRelay {
public:
    DeadRelay() {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which lets the system choose a free one. getsockname then reads it
        // back into the same structure, and m_port is set before the thread starts.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_socket, 1024) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("the relay cannot listen");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::jthread([this](std::stop_token stop) {
            // Index 0 is the listening socket and accepted connections follow it. The loop below
            // and the count of open connections both rely on that place.
            std::vector<pollfd> watched = {{m_socket, POLLIN, 0}};
            // The timeout of 100 ms bounds how long a stop request can go unnoticed when nothing
            // happens on the sockets.
            while (!stop.stop_requested() && poll(watched.data(), watched.size(), 100) >= 0) {
                // The server has given up on those that it closed.
                for (std::size_t i = watched.size() - 1; i >= 1; --i) {
                    char byte = 0;
                    // A result of 0 means that the peer closed and a negative one that the
                    // connection broke, by a reset for instance. Bytes that do arrive are read one
                    // at a time and dropped without a reply. The call does not wait, so one
                    // connection cannot hold up the rest.
                    if (watched[i].revents != 0 && recv(watched[i].fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                        close(watched[i].fd);
                        watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                }
                if (watched[0].revents != 0) {
                    const int taken = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
                    // Also the way out when the destructor shuts the listener down: poll wakes,
                    // accept4 fails and the loop ends.
                    if (taken < 0) break;
                    watched.push_back({taken, POLLIN, 0});
                    ++m_taken;
                }
                // The listener is left out of the count. Loading, comparing and storing in
                // separate steps is enough because this thread is the sole writer; the atomic is
                // there for the readers in other threads.
                m_mostOpen = std::max(m_mostOpen.load(), watched.size() - 1);
            }
            for (std::size_t i = 1; i < watched.size(); ++i) close(watched[i].fd);
        });
    }
    DeadRelay(const DeadRelay&) = delete;
    DeadRelay& operator=(const DeadRelay&) = delete;
    ~DeadRelay() {
        // The order matters. The shutdown wakes the thread out of poll, and the descriptor is
        // closed after the join, or the thread could still be polling a number that the system has
        // given to another file.
        m_thread.request_stop();
        shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        close(m_socket);
    }

    int Port() const { return m_port; }
    std::size_t Taken() const { return m_taken; }
    // The most connections open at once so far.
    std::size_t MostOpen() const { return m_mostOpen; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::atomic<std::size_t> m_taken = 0;
    std::atomic<std::size_t> m_mostOpen = 0;
    std::jthread m_thread;
};

// What calls of one kind saw: the times of those answered 200, and each answer by its status and what it said.
struct Outcomes {
    std::vector<double> answered;
    std::map<std::string, int> said;

    void Note(const Answer& answer) {
        // A missing "response" counts as ok, because a sign-up through /auth/create need not carry
        // one. A function that answers 200 with some other text is listed in said but gives no
        // latency.
        if (answer.status == 200 && answer.body.value("response", "ok") == "ok")
            answered.push_back(answer.milliseconds);
        // The text under "error" wins over the one under "response". A body that is no JSON object
        // gives an empty text, and the key is then the bare status. A mail that was accepted is
        // counted under "200 ok".
        const std::string text =
            answer.body.is_object() ? answer.body.value("error", answer.body.value("response", "")) : "";
        ++said[answer.status == 0 ? "no answer"
               : text.empty()     ? std::to_string(answer.status)
                                  : fmt::format("{} {}", answer.status, text)];
    }

    void Merge(const Outcomes& other) {
        answered.insert(answered.end(), other.answered.begin(), other.answered.end());
        for (const auto& [text, count] : other.said) said[text] += count;
    }

    // Not const, because Percentile reorders the times. The largest is taken beforehand, with a
    // guard for the empty case, where there would be no element to dereference.
    std::string Summary() {
        std::vector<std::string> texts;
        for (const auto& [text, count] : said) texts.push_back(fmt::format("\"{}\" x{}", text, count));
        const double most = answered.empty() ? 0 : *std::ranges::max_element(answered);
        return fmt::format("{} answered, p50 {:.1f} ms, most {:.1f} ms; all: {}", answered.size(),
                           Percentile(answered, 0.5), most, fmt::join(texts, ", "));
    }
};

Answer Timed(HttpClient& http, const std::string& client, const std::string& path, const Json& request) {
    const std::string body = request.dump();
    const Moment start = std::chrono::steady_clock::now();
    // Names the same address that the client connects from, so the server sees one client whether
    // it reads this header directly or gets it rewritten by a proxy. Nothing is added to a
    // Player's tally, so these calls stay out of the main table.
    Answer answer = http.Send(path, {fmt::format("{}: {}", kClientHeader, client)}, &body);
    answer.milliseconds = MillisecondsSince(start);
    return answer;
}

// A slow call: a sign-in mail, or a sign-up with a password, whose hash is slow. Each to an address of its own.
Answer SlowCall(HttpClient& http, const std::string& client, bool mail, const std::string& email) {
    return mail ? Timed(http, client, "/functions/sendLinkEmailClient", {{"email", email}, {"checkEmail", false}})
                : Timed(http, client, "/auth/create", {{"email", email}, {"password", "a load password"}});
}

// Addresses that each keep --hold-calls slow calls under way until `end`: each asks again once answered, and a
// moment later once turned down.
Outcomes HoldSlowCalls(const vmag::load::Endpoint& target, const Options& options, Moment end) {
    Outcomes outcomes;
    std::mutex lock;
    std::vector<std::jthread> threads;
    for (int holder = 0; holder < options.holders; ++holder) {
        for (int slot = 0; slot < options.holdCalls; ++slot) {
            // One thread stands for one call under way, so 2 holders with 32 calls each make 64
            // threads. All slots of a holder share its address, and therefore its share of the
            // server's limits.
            threads.emplace_back([&, holder, slot] {
                const std::string client = fmt::format("127.70.0.{}", 1 + holder);
                HttpClient http(BaseUrl(target), client, options.caFile);
                // Collected without a lock while the calls run and merged once at the end, so the
                // threads do not wait for each other between calls.
                Outcomes own;
                for (int call = 0; std::chrono::steady_clock::now() < end; ++call) {
                    // Holder, slot and call number together make the address unique, so a refusal
                    // cannot come from the same mailbox being asked for twice within the run.
                    const std::string email = fmt::format("hold{}-{}-{}@load.invalid", holder, slot, call);
                    const Answer answer = SlowCall(http, client, options.hold == "mail", email);
                    own.Note(answer);
                    if (answer.status != 200 || !answer.retryAfter.empty()) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(250));
                    }
                }
                const std::scoped_lock locked(lock);
                outcomes.Merge(own);
            });
        }
    }
    // Clearing the vector joins the threads. It has to happen before the return, as they write
    // into the local outcomes until then.
    threads.clear();
    return outcomes;
}

// Another player, from an address of its own, who signs up with a password every half second until `end`, and
// with `mail` also asks for sign-in mail, one at a time.
std::pair<Outcomes, Outcomes> SignUpMeanwhile(const vmag::load::Endpoint& target, const Options& options, Moment end,
                                              bool mail) {
    const std::string client = "127.80.0.1";
    // The first member belongs to the password sign-ups of this thread and the second to the mail
    // thread. They touch different members, so no lock is needed.
    std::pair<Outcomes, Outcomes> outcomes;
    std::jthread mails;
    if (mail) {
        mails = std::jthread([&] {
            // A client of its own, apart from the one below for the sign-ups, since both are in
            // use at the same time.
            HttpClient http(BaseUrl(target), client, options.caFile);
            for (int call = 0; std::chrono::steady_clock::now() < end; ++call) {
                outcomes.second.Note(SlowCall(http, client, true, fmt::format("other-mail{}@load.invalid", call)));
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
    }
    HttpClient http(BaseUrl(target), client, options.caFile);
    for (int call = 0; std::chrono::steady_clock::now() < end; ++call) {
        outcomes.first.Note(SlowCall(http, client, false, fmt::format("other{}@load.invalid", call)));
        // The pause begins after the answer, so a sign-up that took 2 s is followed by the next
        // one 2.5 s after it began.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // The mail thread must be done before the outcomes are handed back, since it may still be
    // adding to the second member.
    if (mails.joinable()) mails.join();
    return outcomes;
}

// From one address, --reset-mails connections at once that each ask for a sign-in mail and reset the connection
// after --reset-seconds, then ask again. Gives the mails asked for.
int ResetMails(const vmag::load::Endpoint& target, const Options& options, Moment end) {
    std::atomic<int> asked = 0;
    std::vector<std::jthread> threads;
    for (int slot = 0; slot < options.resetMails; ++slot) {
        threads.emplace_back([&, slot] {
            const std::string client = "127.90.0.1";
            for (int call = 0; std::chrono::steady_clock::now() < end; ++call) {
                // Made anew for each call, so that each mail is asked for over a fresh connection.
                // If the answer comes before the time is up, destroying the client closes the
                // connection, which the socket option also turns into a reset.
                HttpClient http(BaseUrl(target), client, options.caFile);
                http.ResetAfter(options.resetSeconds);
                SlowCall(http, client, true, fmt::format("reset{}-{}@load.invalid", slot, call));
                // Counts attempts, whatever became of them, as the reply is discarded and is
                // mostly cut off by design.
                ++asked;
            }
        });
    }
    threads.clear();
    return asked;
}

// What the mail requests sent all at once saw.
struct MailFlood {
    std::vector<double> answered;          // milliseconds, of those answered 200
    std::map<std::string, int> responses;  // of those, by their text
    std::map<int, int> otherwise;          // by status, 0 for no answer
};

// Asks for `count` sign-in mails at once, each from a client of its own and to an address of its own, so that each
// is within its shares.
MailFlood FloodMail(const vmag::load::Endpoint& target, const Options& options) {
    MailFlood flood;
    std::mutex lock;
    std::vector<std::jthread> threads;
    for (int number = 0; number < options.mailRequests; ++number) {
        threads.emplace_back([&, number] {
            const std::string client = fmt::format("127.60.{}.{}", number / 250, 1 + number % 250);
            HttpClient http(BaseUrl(target), client, options.caFile);
            const Json request = {{"email", fmt::format("mail{}@load.invalid", number)}, {"checkEmail", false}};
            const std::string body = request.dump();
            const Moment start = std::chrono::steady_clock::now();
            const Answer answer =
                http.Send("/functions/sendLinkEmailClient", {fmt::format("{}: {}", kClientHeader, client)}, &body);
            const double spent = MillisecondsSince(start);
            // Taken after the request is over, so the lock covers the bookkeeping and the requests
            // themselves still run side by side.
            const std::scoped_lock locked(lock);
            if (answer.status == 200) {
                flood.answered.push_back(spent);
                ++flood.responses[answer.body.value("response", "")];
            } else {
                ++flood.otherwise[answer.status];
            }
        });
    }
    return flood;
}

void Run(const Options& options) {
    vmag::server::ServerSettings settings;
    settings.port = options.port;
    settings.databaseFile = options.dataFolder / "backend.db";
    settings.outboxFolder = options.dataFolder / "outbox";
    // Found from the place of the executable rather than the working directory, so the tool can be
    // started from anywhere but expects the installed layout, with share beside the folder that it
    // lies in.
    settings.onlineFolder = fs::read_symlink("/proc/self/exe").parent_path() / "../share/vormagant/content/online";
    settings.clientHeader = kClientHeader;
    settings.geoIpSecret = kCountrySecret;
    if (options.ThroughProxy()) {
        // The players build their URLs from the same endpoint, so the server's public address and
        // the one that they ask for agree.
        settings.publicUrl = BaseUrl(options.proxy);
    }
    // Declared before the server, so it is destroyed after it and the server has its relay for as
    // long as it runs. It must also be listening before the settings are used, as its port goes
    // into the mail URL.
    std::optional<DeadRelay> relay;
    if (options.deadRelay) {
        relay.emplace();
        settings.smtp.url = fmt::format("smtp://127.0.0.1:{}", relay->Port());
    }
    std::atomic<int> faults = 0;
    settings.onFault = [&faults](const std::string& fault) {
        // Prints the first five faults and counts them all; the total appears near the end of the
        // report. The counter is atomic as faults may be reported from several threads.
        if (faults++ < 5) fmt::print(stderr, "server fault: {}\n", fault);
    };
    const vmag::server::Server server(settings);
    const vmag::load::Endpoint target =
        options.ThroughProxy() ? options.proxy : vmag::load::Endpoint{"127.0.0.1", server.Port()};
    fmt::print(
        "server on port {}, reached {}\n", server.Port(),
        options.ThroughProxy() ? fmt::format("through the proxy at {}:{}", target.address, target.port) : "directly");

    std::optional<vmag::load::Stragglers> stragglers;
    if (options.slow + options.slowBodies + options.idle > 0) {
        stragglers.emplace(target, vmag::load::Stragglers::Counts{options.slow, options.slowBodies, options.idle},
                           options.dripSeconds);
        // Until every slow one has sent its first byte.
        std::this_thread::sleep_for(std::chrono::duration<double>(options.dripSeconds + 1));
    }
    std::optional<vmag::load::KeptAlive> keptAlive;
    if (options.keptAlive > 0) {
        keptAlive.emplace(target, options.keptAlive, options.keptAliveSeconds);
    }

    // Held by pointer because a Player can be neither copied nor moved, owing to its client and
    // its const members.
    std::vector<std::unique_ptr<Player>> players;
    for (int number = 0; number < options.clients; ++number) {
        players.push_back(std::make_unique<Player>(server, options, number));
    }
    // Taken after the stragglers have had their head start and the players have been built, so
    // neither lengthens the measured run.
    const Moment start = std::chrono::steady_clock::now();
    const Moment end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(options.seconds));
    MailFlood mailFlood;
    Outcomes holding;
    int resetAsked = 0;
    std::pair<Outcomes, Outcomes> other;
    {
        // The threads are joined at the end of this block. Each of the results declared above it
        // is written by one thread, and reading them is sound once the block is left.
        std::vector<std::jthread> threads;
        for (const auto& player : players) {
            threads.emplace_back([&player, end, &options] {
                // Through a relay that never answers, no mail comes to sign up with.
                if (!options.deadRelay) player->SignUp();
                player->Play(end, options);
            });
        }
        if (options.mailRequests > 0) {
            threads.emplace_back([&mailFlood, &target, &options] { mailFlood = FloodMail(target, options); });
        }
        if (options.holders > 0) {
            threads.emplace_back([&] { holding = HoldSlowCalls(target, options, end); });
        }
        if (options.resetMails > 0) {
            threads.emplace_back([&] { resetAsked = ResetMails(target, options, end); });
        }
        if (options.holders + options.resetMails > 0) {
            // Sign-in mails are asked for as well when there are holders. With resets alone, the
            // other player tries password sign-ups and the second set of outcomes stays empty.
            threads.emplace_back([&] { other = SignUpMeanwhile(target, options, end, options.holders > 0); });
        }
    }
    // The real length of the run, which exceeds --seconds by whatever the last calls and the extra
    // loads took to finish. The request rate is worked out from it.
    const double seconds = MillisecondsSince(start) / 1000;
    // These counters must be read before the stragglers are destroyed on the reset below, and the
    // number still open is meant as of the moment when the players ended.
    const int reopened = stragglers ? stragglers->Reopened() : 0;
    const int unopened = stragglers ? stragglers->Unopened() : 0;
    const int held = stragglers ? stragglers->Open() : 0;
    stragglers.reset();
    std::optional<vmag::load::KeptAlive::Outcome> kept;
    if (keptAlive) kept = keptAlive->Finish();
    keptAlive.reset();

    std::vector<Tally> tallies;
    for (const auto& player : players) {
        tallies.push_back(player->tally);
    }
    PrintTable(tallies, seconds);
    if (options.slow + options.slowBodies + options.idle > 0) {
        fmt::print(
            "meanwhile, from one address, {} connections sent a byte of a header every {} s, {} a byte of a "
            "256 KiB body, and {} sent nothing; {} were answered or closed by the far end and opened again, {} tries "
            "to open one failed, and {} were open as the players ended\n",
            options.slow, options.dripSeconds, options.slowBodies, options.idle, reopened, unopened, held);
    }
    if (kept) {
        fmt::print(
            "meanwhile {} connections kept alive, ten from each address, asked for the time every {} s: {} answered, "
            "p50 {:.1f} ms, p99 {:.1f} ms; {} failed; {} closed between two requests; {} could not be opened\n",
            options.keptAlive, options.keptAliveSeconds, kept->milliseconds.size(), Percentile(kept->milliseconds, 0.5),
            Percentile(kept->milliseconds, 0.99), kept->failed, kept->closedIdle, kept->unopened);
    }
    if (options.mailRequests > 0) {
        std::vector<std::string> responses;
        for (const auto& [text, count] : mailFlood.responses) {
            responses.push_back(fmt::format("\"{}\" x{}", text, count));
        }
        std::vector<std::string> otherwise;
        for (const auto& [status, count] : mailFlood.otherwise) {
            otherwise.push_back(fmt::format("{} x{}", status == 0 ? "no answer" : std::to_string(status), count));
        }
        fmt::print(
            "meanwhile {} mail requests at once{}: {} answered ({}), p50 {:.1f} ms, p99 {:.1f} ms; otherwise {}\n",
            options.mailRequests, relay ? ", through a relay that never answers" : "", mailFlood.answered.size(),
            fmt::join(responses, ", "), Percentile(mailFlood.answered, 0.5), Percentile(mailFlood.answered, 0.99),
            otherwise.empty() ? "none" : fmt::format("{}", fmt::join(otherwise, ", ")));
    }
    if (options.holders > 0) {
        fmt::print("meanwhile {} addresses each kept {} {} under way: {}\n", options.holders, options.holdCalls,
                   options.hold == "mail" ? "sign-in mails" : "password sign-ups", holding.Summary());
    }
    if (options.resetMails > 0) {
        fmt::print("meanwhile one address asked for {} sign-in mails, {} at once, each reset after {} s\n", resetAsked,
                   options.resetMails, options.resetSeconds);
    }
    if (relay) {
        fmt::print("the relay held at most {} of the server's connections at once, {} in all\n", relay->MostOpen(),
                   relay->Taken());
    }
    if (options.holders + options.resetMails > 0) {
        fmt::print("another player's password sign-ups, one every 0.5 s: {}\n", other.first.Summary());
        if (options.holders > 0) {
            fmt::print("another player's sign-in mails, one at a time: {}\n", other.second.Summary());
        }
    }
    // The server may still be writing for calls that waited on the relay, while it is read.
    if (!options.deadRelay) PrintLosses(tallies, settings);
    fmt::print("server faults: {}\n", faults.load());
    // Comes after the table and the losses, so the floods affect neither figure.
    if (options.headerFloods > 0) {
        FloodHeaders(target, options);
    }

    // Past the limits, through a relay that never answers, a mail would not come.
    if (options.deadRelay) return;
    // The players have the numbers from 0 to clients - 1, so this one gets an address and an
    // install that no player has used, and it starts with its limits untouched. Its events are
    // sent after PrintLosses has counted, so they do not show up there.
    Player flood(server, options, options.clients);
    // Batches are as large as the server's own setting for a batch, so the limits on volume are
    // reached in fewer requests.
    PrintRefusal("analytics", flood.FloodAnalytics(static_cast<int>(settings.limits.eventsPerBatch)));
    PrintRefusal("code guesses", flood.GuessCodes());
}

// Reads http://a.b.c.d:port or https://a.b.c.d:port.
std::optional<vmag::load::Endpoint> ParseEndpoint(const std::string& url) {
    const bool tls = url.starts_with("https://");
    const std::size_t scheme = tls ? 8 : 7;
    const std::size_t colon = url.rfind(':');
    if (!(tls || url.starts_with("http://")) || colon < scheme) return std::nullopt;
    vmag::load::Endpoint endpoint{url.substr(scheme, colon - scheme), std::atoi(url.c_str() + colon + 1), tls};
    return endpoint.port > 0 && endpoint.port < 65536 ? std::optional(endpoint) : std::nullopt;
}

// Thousands of connections take as many files.
void AllowAllFiles() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raises the soft limit to the hard one, which needs no privilege. Without a proxy both ends
    // of a connection lie in this process, so each one takes two descriptors.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Runs simulated players against a back end of its own on loopback, and prints what it carried.");
    // Applies to options added after it, so it has to stand before them. It makes the help text
    // show the initial values in Options.
    app.option_defaults()->always_capture_default();
    app.add_option("--clients", options.clients, "Players at once, each at a network address of its own")
        ->check(CLI::Range(1, 60'000));
    app.add_option("--seconds", options.seconds, "How long they play")->check(CLI::PositiveNumber);
    app.add_option("--batch-events", options.batchEvents, "Events in each analytics batch")->check(CLI::Range(1, 1000));
    // Must be positive, because Play divides the round number by it.
    app.add_option("--function-every", options.functionEvery, "Rounds of play between two function calls")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", options.dataFolder, "Where the server keeps its files; a new folder unless given");
    app.add_option("--port", options.port, "The server's port, for a proxy in front; 0 takes a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option_function<std::string>(
           "--via",
           [&options](const std::string& url) {
               const std::optional<vmag::load::Endpoint> proxy = ParseEndpoint(url);
               // Thrown while the command line is parsed, so CLI11_PARSE reports it like any other
               // bad option and no server is started.
               if (!proxy) throw CLI::ValidationError("--via", "takes http://a.b.c.d:port");
               options.proxy = *proxy;
           },
           "A proxy in front of the server that players reach it through, such as http://127.0.0.1:8790 or "
           "https://127.0.0.1:8443; it must write their address in X-Real-IP")
        ->type_name("URL");
    app.add_option("--ca-file", options.caFile, "The certificate that the players trust the proxy's TLS by")
        ->check(CLI::ExistingFile);
    app.add_option("--round-seconds", options.roundSeconds,
                   "The time from the start of one round of a player's calls to the next; 0 plays back to back")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--slow", options.slow, "Connections that send a byte of a header every --drip-seconds meanwhile")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--idle", options.idle, "Connections that are open and send nothing meanwhile")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--slow-bodies", options.slowBodies,
                   "Connections that send a POST's headers, then a byte of its 256 KiB body every --drip-seconds "
                   "meanwhile")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--drip-seconds", options.dripSeconds, "The time between two bytes of a slow connection")
        ->check(CLI::PositiveNumber);
    app.add_option("--keep-alive", options.keptAlive,
                   "Connections kept open meanwhile, ten from each address, that each ask for the time every "
                   "--keep-alive-seconds")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--keep-alive-seconds", options.keptAliveSeconds, "The time between two of their requests")
        ->check(CLI::PositiveNumber);
    app.add_flag("--dead-relay", options.deadRelay,
                 "Sends the server's mail to a relay that takes the connection and never answers; the players then "
                 "play without signing up");
    app.add_option("--mail-requests", options.mailRequests,
                   "Sign-in mails asked for at once as the players start, each from a client of its own")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--holders", options.holders,
                   "Addresses that each keep --hold-calls slow calls under way as the players play, while another "
                   "player signs up with a password and asks for mail")
        ->check(CLI::NonNegativeNumber);
    // The check matters beyond the help text: HoldSlowCalls compares with "mail" and would take
    // any other word for password sign-ups.
    app.add_option("--hold", options.hold,
                   "What they hold: sign-in mails (\"mail\", held with --dead-relay) or password sign-ups "
                   "(\"password\")")
        ->check(CLI::IsMember({"mail", "password"}));
    app.add_option("--hold-calls", options.holdCalls, "Slow calls that each of them keeps under way")
        ->check(CLI::PositiveNumber);
    app.add_option("--reset-mails", options.resetMails,
                   "Connections from one address that each ask for a sign-in mail and reset after --reset-seconds, "
                   "then ask again, as the players play")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--reset-seconds", options.resetSeconds, "The time after which they reset")
        ->check(CLI::PositiveNumber);
    app.add_option("--header-floods", options.headerFloods,
                   "Requests sent at once, after the players, with endless headers")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--flood-lines", options.floodLines, "Header lines of 60 bytes in each of them")
        ->check(CLI::PositiveNumber);
    // Returns from main by itself on --help or a bad option, so nothing has been created yet at
    // that point.
    CLI11_PARSE(app, argc, argv);
    AllowAllFiles();
    // Done here, while the program has a single thread. Otherwise the first curl_easy_init would
    // do it implicitly, and on older libcurl that is not thread-safe.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    // Has to be noted before the folder is filled in, as it decides whether the folder is removed
    // at the end. A folder named with --data-dir is left in place.
    const bool temporary = options.dataFolder.empty();
    if (temporary) {
        // The process id keeps runs at the same time apart.
        options.dataFolder = fs::temp_directory_path() / fmt::format("vormagant-load-{}", getpid());
    }
    fs::create_directories(options.dataFolder);
    try {
        Run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        // Returns before the removal below, so after a failure the database and the outbox remain
        // for inspection.
        return EXIT_FAILURE;
    }
    // Reached after Run has returned, when its server has been destroyed and no longer uses the
    // files.
    if (temporary) fs::remove_all(options.dataFolder);
    return EXIT_SUCCESS;
}
