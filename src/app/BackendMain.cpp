#include "backend/server/Server.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using vmag::server::ServerSettings;

constexpr int kDefaultPort = 8750;

void AddOptions(CLI::App& app, ServerSettings& settings, fs::path& dataFolder) {
    app.option_defaults()->always_capture_default();
    app.set_config("--config", "", "A file of options, one name=value a line");
    app.add_option("--host", settings.host, "The address to listen on");
    app.add_option("--port", settings.port, "The port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--public-url", settings.publicUrl, "The address that players reach, if not host and port");
    app.add_option("--data-dir", dataFolder, "Where the database and the outbox are kept");
    app.add_option("--online-dir", settings.onlineFolder, "The folder with config.json and files/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--action-link", settings.actionLink, "The address that sign-in links point at");
    app.add_option("--mail-from", settings.sender, "The sender of all mail");
    app.add_option("--smtp", settings.smtp.url, "smtp://host:port or smtps://host:port; else mail goes to the outbox");
    app.add_option("--smtp-user", settings.smtp.user, "The SMTP login");
    app.add_option("--smtp-password", settings.smtp.password, "Its password")->envname("VORMAGANT_SMTP_PASSWORD");
    app.add_option("--api-key", settings.apiKey, "A key that every call must carry")->envname("VORMAGANT_API_KEY");
    app.add_option("--geoip-secret", settings.geoIpSecret, "A secret that the country lookup must carry")
        ->envname("VORMAGANT_GEOIP_SECRET");
    app.add_option("--country", settings.country, "The players' country, unless a proxy names it");
    app.add_option("--country-header", settings.countryHeader, "The proxy's header for the player's country");
    app.add_option("--client-header", settings.clientHeader, "The proxy's header for the player's network address");
}

void ServeUntilStopped(const ServerSettings& settings) {
    // Blocked before the server's threads start, so that they inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const vmag::server::Server server(settings);
    spdlog::info("Serving {} on port {}", server.Url(), server.Port());
    spdlog::info("Mail goes to {}", settings.smtp.url.empty() ? settings.outboxFolder : "the SMTP server");
    int received = 0;
    sigwait(&stopSignals, &received);
    spdlog::info("Stopping");
}

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    settings.port = kDefaultPort;
    settings.onlineFolder = fs::read_symlink("/proc/self/exe").parent_path() / "../share/vormagant/content/online";
    settings.onFault = [](const std::string& fault) { spdlog::error("{}", fault); };
    fs::path dataFolder = "vormagant-backend-data";

    CLI::App app("Vormagant's back end: accounts, mail, remote configuration and analytics for several players.");
    AddOptions(app, settings, dataFolder);
    CLI11_PARSE(app, argc, argv);

    curl_global_init(CURL_GLOBAL_DEFAULT);
    try {
        fs::create_directories(dataFolder);
        settings.databaseFile = dataFolder / "backend.db";
        settings.outboxFolder = dataFolder / "outbox";
        ServeUntilStopped(settings);
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
