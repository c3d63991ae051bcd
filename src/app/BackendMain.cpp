/*
 * Runs the back end as a program of its own, from parsing its options to an orderly stop on SIGINT
 * or SIGTERM. The option helpers bind CLI11 straight to fields of one ServerSettings, so defaults
 * must be in place before the options are added, and the struct must outlive the parse that writes
 * into it. Paths below the data folder are worked out only after parsing. The server then lives
 * inside one function call, and an exception from there is logged and becomes a failing exit
 * status.
 */
#include "backend/server/Server.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using vmag::server::RateLimit;
using vmag::server::ServerSettings;

constexpr int kDefaultPort = 8750;
// Seconds in each unit, largest first. Describe takes the first one that fits, so the order
// decides what it prints; ParseLimit only looks up the letter.
constexpr std::pair<char, std::int64_t> kTimeUnits[] = {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};

// As COUNT/TIME, such as 5/10m, in the largest unit that divides the time.
std::string Describe(const RateLimit& limit) {
    // For 5 in 600 seconds, neither 86400 nor 3600 divides 600, but 60 does, which gives 5/10m. An
    // hour and a half, 5400 seconds, comes out as 90m.
    for (const auto& [unit, seconds] : kTimeUnits) {
        if (limit.seconds % seconds == 0) {
            return fmt::format("{}/{}{}", limit.count, limit.seconds / seconds, unit);
        }
    }
    // One second divides any whole number, so the loop has returned before this point.
    return "";
}

// Reads what Describe writes: 5/10m becomes a count of 5 and a time of 10 * 60 = 600 seconds. A
// count of 0 is accepted, but a time must be at least 1.
std::optional<RateLimit> ParseLimit(const std::string& text) {
    std::int64_t count = 0;
    std::int64_t time = 0;
    char unit = 0;
    int used = 0;
    // %n stores how many characters were read and does not add to the 3 conversions. Comparing it
    // with the length turns down trailing text: 5/10min stops after 5 of its 7 characters. A
    // missing unit, as in 5/10, ends with 2 conversions.
    if (std::sscanf(text.c_str(), "%" SCNd64 "/%" SCNd64 "%c%n", &count, &time, &unit, &used) != 3 ||
        used != static_cast<int>(text.size()) || count < 0 || time <= 0) {
        return std::nullopt;
    }
    for (const auto& [name, seconds] : kTimeUnits) {
        if (unit == name) {
            return RateLimit{count, time * seconds};
        }
    }
    // A well-formed text with an unknown unit, such as 5/2w, ends here.
    return std::nullopt;
}

// The default shown in the help is the limit's value at the time of this call, so the limit must
// already hold it.
void AddLimit(CLI::App& app, const std::string& name, RateLimit& limit, const std::string& description) {
    // The callback runs during the parse, after this function has returned. It therefore copies
    // the name, while the limit is held by reference and must still exist then.
    const auto parse = [&limit, name](const std::string& text) {
        const std::optional<RateLimit> parsed = ParseLimit(text);
        if (!parsed) {
            // CLI11 treats this as a mistake on the command line. The limit keeps its earlier
            // value.
            throw CLI::ValidationError(name, "takes COUNT/TIME, such as 5/10m, in s, m, h or d");
        }
        limit = *parsed;
    };
    app.add_option_function<std::string>(name, parse, description)->default_str(Describe(limit))->type_name("N/TIME");
}

// Each is counted in any stretch of that time, for one network address (a client) or one e-mail address.
void AddLimits(CLI::App& app, vmag::server::ServerLimits& limits) {
    // The app owns the group, which takes over the app's option defaults as they stand now.
    // AddOptions therefore sets those before it calls this function.
    CLI::App& group = *app.add_option_group("Limits", "How much one client or e-mail address may ask for");
    AddLimit(group, "--mails-from-client", limits.mailsFromClient, "Mails that one client asks for");
    AddLimit(group, "--mails-to-address-from-client", limits.mailsToAddressFromClient,
             "Mails that one client asks for to one address");
    AddLimit(group, "--mails-to-address", limits.mailsToAddress,
             "Mails to one address, from all clients; twice over, since those from where the address was signed in "
             "lately, its owner's, are counted apart from the others");
    AddLimit(group, "--wrong-codes-from-client", limits.wrongCodesFromClient,
             "Wrong sign-in codes from one client; past it, its guesses are turned down unchecked");
    AddLimit(group, "--wrong-codes-for-address", limits.wrongCodesForAddress,
             "Wrong sign-in codes for one address, from all clients");
    // Applies beside the shorter limit, because a short one alone lets guesses add up: 5/10m, for
    // example, would still allow 5 * 144 = 720 in a day.
    AddLimit(group, "--wrong-codes-for-address-daily", limits.wrongCodesForAddressDaily,
             "The same over a longer time, which bounds the odds of guessing");
    AddLimit(group, "--passwords-from-client", limits.passwordsFromClient, "Password sign-ins from one client");
    AddLimit(group, "--passwords-for-address", limits.passwordsForAddress,
             "Wrong passwords for one address, forgiven by the right one");
    AddLimit(group, "--passwords-for-address-daily", limits.passwordsForAddressDaily,
             "Wrong passwords for one address over a longer time, which bounds the odds of guessing");
    AddLimit(group, "--reports-from-client", limits.reportsFromClient,
             "Error reports, feedback and push tokens from one client");
    AddLimit(group, "--events-from-client", limits.eventsFromClient,
             "Analytics events that one client sends, those sent again included");
    AddLimit(group, "--installs-from-client", limits.installsFromClient,
             "New installs whose user properties one client stores");
    // This is a plain number and not a rate, so it needs no ParseLimit. Its check refuses 0, which
    // the COUNT of a rate may be.
    group.add_option("--properties-per-install", limits.propertiesPerInstall, "User properties kept for one install")
        ->check(CLI::PositiveNumber);
    AddLimit(group, "--bytes-from-client", limits.bytesFromClient,
             "Bytes that one client has the server keep: its analytics events as stored, user properties, feedback, "
             "error reports and push tokens");
    group.add_option("--events-per-batch", limits.eventsPerBatch, "Events in one analytics batch")
        ->check(CLI::PositiveNumber);
    group.add_option("--parameters-per-event", limits.parametersPerEvent, "Parameters of one analytics event")
        ->check(CLI::PositiveNumber);
    group
        .add_option("--parameter-bytes", limits.parameterBytes,
                    "Bytes kept of an event's text parameter; the rest is cut off")
        ->check(CLI::PositiveNumber);
    group.add_option("--feedback-kept", limits.feedbackKept, "Feedback kept; past it the oldest makes way")
        ->check(CLI::PositiveNumber);
}

void AddOptions(CLI::App& app, ServerSettings& settings, fs::path& dataFolder) {
    // CLI11 copies these defaults into an option when the option is created, so this has to come
    // before the first one. Otherwise the help would not show the fields' starting values.
    app.option_defaults()->always_capture_default();
    // An option given on the command line wins over the same one in the file.
    app.set_config("--config", "", "A file of options, one name=value a line");
    app.add_option("--host", settings.host, "The address to listen on; beyond loopback only behind a proxy");
    app.add_option("--port", settings.port, "The port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option(
        "--public-url", settings.publicUrl,
        "The address that players reach, as https://host[:port] or http://host[:port], if not the host and port");
    app.add_option("--data-dir", dataFolder, "Where the database and the outbox are kept");
    // The check runs on a folder that is given, not on the default from main.
    app.add_option("--online-dir", settings.onlineFolder, "The folder with config.json and files/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--action-link", settings.actionLink, "The address that sign-in links point at");
    app.add_option("--mail-from", settings.sender, "The sender of all mail");
    app.add_option("--smtp", settings.smtp.url, "smtp://host:port or smtps://host:port; else mail goes to the outbox");
    app.add_option("--smtp-user", settings.smtp.user, "The SMTP login");
    // The variable counts only when the option itself is not given. Unlike an argument, it does
    // not show the password in the list of processes.
    app.add_option("--smtp-password", settings.smtp.password, "Its password")->envname("VORMAGANT_SMTP_PASSWORD");
    app.add_option("--api-key", settings.apiKey, "A key that every call must carry")->envname("VORMAGANT_API_KEY");
    app.add_option("--geoip-secret", settings.geoIpSecret, "A secret that the country lookup must carry")
        ->envname("VORMAGANT_GEOIP_SECRET");
    app.add_option("--country", settings.country, "The players' country, unless a proxy names it");
    app.add_option("--country-header", settings.countryHeader, "The proxy's header for the player's country");
    app.add_option("--client-header", settings.clientHeader,
                   "The proxy's header for the player's network address, which the limits count by; trust it only "
                   "behind a proxy that sets it");
    AddLimits(app, settings.limits);
}

void ServeUntilStopped(const ServerSettings& settings) {
    // Blocked before the server's threads start, so that they inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A blocked signal stays pending until sigwait takes it. With the default action, either
    // signal would end the process at once and the server's destructor would not run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Lives until the end of this function, so it is destroyed after the wait, once the log says
    // that the program is stopping.
    const vmag::server::Server server(settings);
    // Asks the server for its port instead of using the settings, where 0 stands for any free one.
    spdlog::info("Serving {} on port {}", server.Url(), server.Port());
    for (const std::string& warning : vmag::server::StartWarnings(settings)) {
        spdlog::warn("{}", warning);
    }
    spdlog::info("Mail goes to {}", settings.smtp.url.empty() ? settings.outboxFolder : "the SMTP server");
    int received = 0;
    // Holds this thread for the whole run, while the server works on its own threads.
    sigwait(&stopSignals, &received);
    spdlog::info("Stopping");
}

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    // Set before AddOptions, which records the present values as the defaults.
    settings.port = kDefaultPort;
    // On Linux this link leads to the running program, so the content is found relative to the
    // program's own folder, wherever it was started from.
    settings.onlineFolder = fs::read_symlink("/proc/self/exe").parent_path() / "../share/vormagant/content/online";
    settings.onFault = [](const std::string& fault) { spdlog::error("{}", fault); };
    // A whole check at start would keep a large database's players waiting for many seconds, 13 s a GB when cold.
    settings.onChecked = [](const std::string& told, bool fault) {
        if (fault) {
            spdlog::error("{}.", told);
        } else {
            spdlog::info("{}.", told);
        }
    };
    // A relative path, so without --data-dir the folder lies in the directory that the program was
    // started from.
    fs::path dataFolder = "vormagant-backend-data";

    CLI::App app("Vormagant's back end: accounts, mail, remote configuration and analytics for several players.");
    AddOptions(app, settings, dataFolder);
    // The macro returns from main after --help or a mistake, so nothing below runs then and no
    // folder is made.
    CLI11_PARSE(app, argc, argv);

    // Called while this is still the only thread, before the server starts its own, since
    // libcurl's global setup is not thread-safe in every build.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    try {
        fs::create_directories(dataFolder);
        // Both paths wait until here because --data-dir may have changed the folder during the
        // parse.
        settings.databaseFile = dataFolder / "backend.db";
        settings.outboxFolder = dataFolder / "outbox";
        ServeUntilStopped(settings);
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
