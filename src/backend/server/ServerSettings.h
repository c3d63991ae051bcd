#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace vmag::server {

// Tells the time in seconds since 1970.
using Clock = std::function<std::int64_t()>;

inline std::int64_t SystemSeconds() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

// The mail server that delivers the players' mail.
struct SmtpSettings {
    std::string url;  // smtp://host:port or smtps://host:port; empty sends mail to the outbox instead
    std::string user;
    std::string password;
    // What one message may take in all, from connecting to closing: every wait on the server ends by then.
    std::int64_t sessionSeconds = 10;
};

// At most `count` of something in any `seconds`: attempts, or stored rows.
struct RateLimit {
    std::int64_t count;
    std::int64_t seconds;
};

// How much each client (a network address) and each e-mail address may ask of the server. None of these is reached
// by a player's own game, so they slow down a guesser or a flood without locking the owner of an address out.
struct ServerLimits {
    RateLimit mailsFromClient{60, 10 * 60};
    RateLimit mailsToAddressFromClient{5, 10 * 60};
    RateLimit mailsToAddress{10, 60 * 60};
    // Wrong sign-in codes. A guess past one of these is turned down unchecked.
    RateLimit wrongCodesFromClient{20, 60 * 60};
    RateLimit wrongCodesForAddress{5, 10 * 60};
    RateLimit wrongCodesForAddressDaily{20, 24 * 60 * 60};
    RateLimit passwordsFromClient{60, 10 * 60};
    RateLimit passwordsForAddress{5, 10 * 60};
    // Wrong passwords only: the right one takes back what its attempt counted.
    RateLimit passwordsForAddressDaily{20, 24 * 60 * 60};
    // Error reports, feedback and push tokens.
    RateLimit reportsFromClient{120, 10 * 60};
    // Analytics events received, a batch sent again too, and installs that get user properties.
    RateLimit eventsFromClient{20'000, 24 * 60 * 60};
    RateLimit installsFromClient{20, 24 * 60 * 60};
    std::int64_t propertiesPerInstall = 64;
    // The bytes of text that a client has the server keep: the events as they are stored, user properties, feedback,
    // error reports and push tokens.
    RateLimit bytesFromClient{16'000'000, 24 * 60 * 60};
    // The shape of one analytics batch. A text value past its bytes is cut short; the rest is refused.
    std::int64_t eventsPerBatch = 500;
    std::int64_t parametersPerEvent = 25;
    std::int64_t parameterBytes = 400;
    // Past this many, the oldest feedback makes way.
    std::int64_t feedbackKept = 10'000;
    // Past this many bytes of them as stored, the oldest events make way, as they do past Reports::kEventsKept.
    std::int64_t eventBytesKept = 100'000'000;
};

// Everything that differs between one running back end and another.
struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 0;           // 0 takes any free port
    std::string publicUrl;  // the address that players reach; empty means http://host:port

    std::string databaseFile;  // empty keeps the database in memory
    std::string outboxFolder;  // empty keeps the outbox in memory
    std::string onlineFolder;  // holds config.json and files/

    std::string productName = "Vormagant";
    std::string actionLink = "vormagant://sign-in";  // the only address that a mailed sign-in link points at
    std::string sender = "accounts@vormagant.invalid";
    SmtpSettings smtp;

    std::string apiKey;         // when set, every call must carry it
    std::string geoIpSecret;    // when set, the country lookup must carry it
    std::string countryHeader;  // the header in which a proxy in front names the player's country
    std::string clientHeader;   // the header in which a proxy in front names the player's network address
    std::string country = "US";
    ServerLimits limits;

    Clock clock = SystemSeconds;
    // Hears of faults of the server itself, on any of its threads. The texts carry no address, code or token.
    std::function<void(const std::string&)> onFault = [](const std::string&) {};
    // When set, a start reads of the database only what opening it takes, the same for any size, and the whole file is
    // read for damage while the server answers, on a thread of its own: this hears from that thread how it went, with
    // `fault` when the file is damaged or could not be read. Unset, the whole file is read before the server answers.
    std::function<void(const std::string& told, bool fault)> onChecked;
    // When set, a database found damaged as the server runs is set aside and a new one begun, and this hears what
    // was done, on the thread that found it, with why the new one is kept in memory for this run only, or "" when it
    // is on disk. Unset, the server goes on with the damaged one, answering what it can.
    std::function<void(const std::string& done, const std::string& notKept)> onDamage;
};

}  // namespace vmag::server
