/*
 * Builds the client's parts around one connection and tracks which Backend is current. The
 * constructor registers the object and the destructor unregisters it, while a frame hook advances
 * the current one's analytics. Current falls back to a Backend without a server, which the reset
 * hook deletes.
 */
#include "backend/client/Backend.h"

#include "backend/client/Cipher.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

constexpr float kFarewellSeconds = 0.25f;

Backend* g_current = nullptr;
Backend* g_serverless = nullptr;

const FrameSystem kUpload(Phase::Network, [] {
    if (g_current) g_current->analyticsUploader.Advance();
});
// The pointer is cleared before the delete, so a later call to Current makes a new Backend.
const FrameSystem kForget(Phase::Reset, [] { delete std::exchange(g_serverless, nullptr); });

}  // namespace

// Members are built in the order of their declaration in the header: settings first, then
// connection and auth, which later members are given. Changing that order would hand out objects
// that are not built yet.
Backend::Backend(BackendSettings backendSettings)
    : settings(std::move(backendSettings)),
      connection(settings.url, settings.apiKey),
      auth(connection, settings.ServerFile("sign-in")),
      functions(connection, auth),
      remoteConfig(connection, settings.ServerFile("remote-config")),
      crashReporter(connection),
      plugin(auth, settings.File("device")),
      analyticsUploader(connection, PrivateStore(settings.File("install")).GetOrKeep("id", Cipher::RandomId())) {
    g_current = this;
}

Backend::~Backend() {
    // Twice: a batch that is under way has to end before the last one can start.
    for (int batch = 0; batch < 2; ++batch) {
        analyticsUploader.SendBatch();
        Http::Drain(kFarewellSeconds);
    }
    // A Backend made later may have taken this place, and then it stays current.
    if (g_current == this) g_current = nullptr;
}

Backend& Backend::Current() {
    if (g_current) return *g_current;
    // The constructor also sets g_current, so the next call returns at the first test;
    // g_serverless remembers what the reset has to delete.
    if (!g_serverless) g_serverless = new Backend({.passwordKey = Cipher::RandomBytes(Cipher::kKeyBytes)});
    return *g_serverless;
}

Task<DependencyStatus> Backend::CheckDependencies() const {
    const bool usable = Connection::IsSafeAddress(settings.url);
    return FinishedTask(usable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

std::vector<PendingMail> Backend::Outbox() const {
    return settings.readOutbox ? settings.readOutbox() : std::vector<PendingMail>();
}

std::string Backend::GeoIpUrl() const {
    return settings.url + "/GeoIPLookup?secret=" + Url::Escape(settings.geoIpSecret);
}

}  // namespace vmag
