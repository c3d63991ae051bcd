#pragma once

#include "backend/client/AnalyticsUploader.h"
#include "backend/client/AuthClient.h"
#include "backend/client/BackendSettings.h"
#include "backend/client/Connection.h"
#include "backend/client/CrashReporter.h"
#include "backend/client/DependencyStatus.h"
#include "backend/client/DevicePlugin.h"
#include "backend/client/FunctionsClient.h"
#include "backend/client/RemoteConfig.h"

namespace vmag {

// All that the game sees of the back end and of the device plug-in. The program makes one before its first scene.
class Backend {
public:
    explicit Backend(BackendSettings backendSettings);
    // Gives the last analytics a moment to leave.
    ~Backend();

    // Where none was made, as in most tests, this is one without a server or files: every call to it fails.
    static Backend& Current();

    // Answers without the network, so that a signed-in player can start offline.
    Task<DependencyStatus> CheckDependencies() const;
    // For the mail notification: oldest first, and cheap enough for every frame. Empty with an outside server.
    std::vector<PendingMail> Outbox() const;

    std::string TimeUrl() const { return settings.url + "/time"; }
    // Carries the secret: never log it.
    std::string GeoIpUrl() const;

    const BackendSettings settings;
    const Connection connection;
    AuthClient auth;
    FunctionsClient functions;
    RemoteConfig remoteConfig;
    CrashReporter crashReporter;
    DevicePlugin plugin;
    AnalyticsUploader analyticsUploader;
};

}  // namespace vmag
