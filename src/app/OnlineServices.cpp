#include "app/OnlineServices.h"

#include <filesystem>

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

std::unique_ptr<Server> StartOnAnyPort(ServerSettings settings) {
    try {
        return std::make_unique<Server>(settings);
    } catch (const server::PortUnavailable&) {
        settings.port = 0;
        return std::make_unique<Server>(settings);
    }
}

// The log beside the file goes first: a new file must never meet an old log, which SQLite would apply to it. An
// empty log, as the failed opening leaves, and the index beside them hold nothing.
bool SetAsideDatabase(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string log = file + "-wal";
    const std::uintmax_t logSize = fs::file_size(log, error);
    if (!error && logSize > 0 && !Files::SetAside(log, "belongs to damaged accounts")) return false;
    if (!Files::SetAside(file, "holds damaged accounts")) return false;
    fs::remove(log, error);
    fs::remove(file + "-shm", error);
    return true;
}

// On disk when the data folder can be written, else in memory. Damaged accounts are set aside for new ones.
std::unique_ptr<Server> StartWithAnyStorage(ServerSettings settings, const std::string& dataFolder, bool& setAside) {
    ServerSettings onDisk = settings;
    onDisk.databaseFile = dataFolder + "/backend.db";
    onDisk.outboxFolder = dataFolder + "/outbox";
    try {
        Files::MakeFolders(onDisk.outboxFolder);
        try {
            return StartOnAnyPort(onDisk);
        } catch (const server::DamagedDatabase& damage) {
            Log::Warning("{}.", damage.what());
            if (!SetAsideDatabase(onDisk.databaseFile)) throw;
            setAside = true;
            return StartOnAnyPort(onDisk);
        }
    } catch (const std::runtime_error& error) {
        Log::Info("Accounts last for this run only: {}", error.what());
        return StartOnAnyPort(settings);
    }
}

std::unique_ptr<Server> StartOwnServer(BackendSettings& client, const std::string& dataFolder,
                                       const std::string& onlineFolder) {
    // The port is remembered so that cached addresses of posts and pictures stay valid.
    PrivateStore install(client.File("install"));
    ServerSettings settings;
    settings.port = static_cast<uint16_t>(ParseInteger(install.Get("port")).value_or(0));
    settings.onlineFolder = onlineFolder;
    settings.apiKey = client.apiKey;
    settings.geoIpSecret = client.geoIpSecret;
    if (!Application::Locale().country.empty()) settings.country = Application::Locale().country;
    settings.onFault = [](const std::string& fault) { Log::Error("Back end: {}", fault); };

    std::unique_ptr<Server> started = StartWithAnyStorage(settings, dataFolder, client.accountsSetAside);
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
        settings.readOutbox = [this] { return ReadOutbox(*m_server); };
    } else if (Connection::IsSafeAddress(backendUrl)) {
        settings.url = backendUrl.substr(0, backendUrl.find_last_not_of('/') + 1);
    } else {
        throw std::runtime_error("The back end's address must begin with https://, or with http:// on this machine");
    }
    m_backend = std::make_unique<Backend>(std::move(settings));
}

OnlineServices::~OnlineServices() = default;

}  // namespace vmag
