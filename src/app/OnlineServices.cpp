/*
 * Sets up the client of the back end and, when no address is given, a server in the same process
 * for it to talk to. The client's settings are loaded first, then completed while the server
 * starts, and only then moved into the client. Starting falls back in steps: to another port if
 * the remembered one is taken, to new accounts if the old are damaged, and to memory if the disk
 * cannot be used.
 */
#include "app/OnlineServices.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include "backend/client/Backend.h"
#include "backend/server/Database.h"
#include "backend/server/Server.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"

namespace vmag {
namespace {

using server::Server;
using server::ServerSettings;

// Takes the settings by value, so the second try can change the port without the caller seeing it.
// Only a port that is unavailable leads to that try; other exceptions go to the caller.
std::unique_ptr<Server> StartOnAnyPort(ServerSettings settings) {
    try {
        return std::make_unique<Server>(settings);
    } catch (const server::PortUnavailable&) {
        settings.port = 0;
        return std::make_unique<Server>(settings);
    }
}

// A folder, or a link that leads nowhere or to no file, holds no accounts and keeps SQLite from making any.
bool ClearTheWay(const std::string& file) {
    namespace fs = std::filesystem;
    // With an error code these calls report a missing file through its type instead of throwing.
    std::error_code error;
    const fs::file_type type = fs::status(file, error).type();
    const bool linked = fs::is_symlink(fs::symlink_status(file, error));
    // The first status follows links and the second does not. A link to nowhere is thus not found
    // yet linked, and is set aside; a file that is simply missing is not linked, so the result is
    // false and nothing is touched.
    return type != fs::file_type::regular && (type != fs::file_type::not_found || linked) &&
           Files::SetAside(file, "is not a file");
}

// On disk when the data folder can be written, else in memory, and the client hears why. Damaged accounts, and what
// stands in their file's way, are set aside for new ones.
std::unique_ptr<Server> StartWithAnyStorage(ServerSettings settings, const std::string& dataFolder,
                                            BackendSettings& client) {
    // A copy, so that the original still has no paths on disk when the last fallback starts a
    // server from it.
    ServerSettings onDisk = settings;
    onDisk.databaseFile = dataFolder + "/backend.db";
    onDisk.outboxFolder = dataFolder + "/outbox";
    try {
        Files::MakeFolders(onDisk.outboxFolder);
        if (ClearTheWay(onDisk.databaseFile)) client.accountsSetAside = true;
        try {
            return StartOnAnyPort(onDisk);
        } catch (const server::DamagedDatabase& damage) {
            Log::Warning("{}.", damage.what());
            Log::Warning("The accounts were set aside as {}.", server::Database::SetAside(onDisk.databaseFile));
            client.accountsSetAside = true;
            // A std::runtime_error thrown here, or while setting the file aside, leaves the inner
            // handler and reaches the outer one, so a second failure ends in memory.
            return StartOnAnyPort(onDisk);
        }
    } catch (const std::runtime_error& error) {
        Log::Info("Accounts last for this run only: {}", error.what());
        // The accounts may have been set aside before this failure, in which case the client is
        // told both.
        client.accountsNotKept = error.what();
        return StartOnAnyPort(settings);
    }
}

std::unique_ptr<Server> StartOwnServer(BackendSettings& client, const std::string& dataFolder,
                                       const std::string& onlineFolder) {
    // The port is remembered so that cached addresses of posts and pictures stay valid.
    PrivateStore install(client.File("install"));
    ServerSettings settings;
    // On a first run, or if the stored text is no number, this is 0 and any free port is taken.
    settings.port = static_cast<uint16_t>(ParseInteger(install.Get("port")).value_or(0));
    settings.onlineFolder = onlineFolder;
    // Server and client share the same key and secret, so the server accepts the client's calls.
    settings.apiKey = client.apiKey;
    settings.geoIpSecret = client.geoIpSecret;
    if (!Application::Locale().country.empty()) settings.country = Application::Locale().country;
    settings.onFault = [](const std::string& fault) { Log::Error("Back end: {}", fault); };
    struct BegunAnew {
        std::mutex mutex;
        BackendSettings::AccountsBegunAnew what;
    };
    // Shared by two callbacks, one held by the server's settings and one by the client's. Each
    // keeps it alive after this function has returned, and the mutex lets them run on different
    // threads.
    const auto begunAnew = std::make_shared<BegunAnew>();
    settings.onDamage = [begunAnew](const std::string& done, const std::string& notKept) {
        Log::Warning("{}.", done);
        const std::lock_guard lock(begunAnew->mutex);
        // A later report replaces one that has not been fetched yet.
        begunAnew->what = {.begun = true, .notKept = notKept};
    };
    client.accountsBegunAnew = [begunAnew] {
        const std::lock_guard lock(begunAnew->mutex);
        // Reads and clears under one lock, so a report is handed out once.
        return std::exchange(begunAnew->what, {});
    };

    std::unique_ptr<Server> started = StartWithAnyStorage(settings, dataFolder, client);
    // Stored after the start, since the server may have had to take another port than the
    // remembered one.
    install.Set("port", std::to_string(started->Port()));
    return started;
}

std::vector<PendingMail> ReadOutbox(const Server& ownServer) {
    std::vector<PendingMail> pending;
    for (const server::Mail& mail : ownServer.PendingMail())
        pending.push_back({mail.to, mail.subject, mail.code, mail.link});
    return pending;
}

}  // namespace

OnlineServices::OnlineServices(const std::string& backendUrl, const std::string& dataFolder,
                               const std::string& onlineFolder) {
    BackendSettings settings = BackendSettings::Load(dataFolder + "/online");
    if (backendUrl.empty()) {
        m_server = StartOwnServer(settings, dataFolder, onlineFolder);
        settings.url = m_server->Url();
        // Holds this object's address, so the object must not move. The server is destroyed after
        // the client, so it is still there whenever the client calls this.
        settings.readOutbox = [this] { return ReadOutbox(*m_server); };
    } else if (Connection::IsSafeAddress(backendUrl)) {
        settings.url = backendUrl.substr(0, backendUrl.find_last_not_of('/') + 1);
    } else {
        throw std::runtime_error("The back end's address must begin with https://, or with http:// on this machine");
    }
    m_backend = std::make_unique<Backend>(std::move(settings));
}

// Defined here because the header only declares Server and Backend, and a unique_ptr needs the
// whole type to delete it.
OnlineServices::~OnlineServices() = default;

}  // namespace vmag
