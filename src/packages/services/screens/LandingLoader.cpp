/*
 * Chooses which landing screen a new player gets and puts it where the router's landingScreen
 * points. The routine loads the base template first, then lets either the stored variant or a
 * fresh download fill landingTemplate, and falls back to the base when that stays null. The
 * preference under kVariantKey carries the decision from one start to the next: empty means
 * undecided, "{}" means base, other text is the variant's JSON. m_landingScreenReady turns true as
 * the last step, and the loading and waiting screens go by it.
 */
#include "backend/client/Backend.h"
#include "backend/client/Redact.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/net/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "packages/services/analytics/AccountEvents.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/quillfortPlusSystem.h"
#include "packages/services/screens/LandingBundle.h"
#include "packages/services/screens/mainMenu.h"

namespace vmag {
namespace {

using Reason = LandingVariantReason;

constexpr std::string_view kBaseBundle = "streaming/LandingScreen/Android/baselanding";
constexpr const char* kBaseTemplate = "screen_landing_carousel";
constexpr const char* kBase = "base";
// Both a preference and a user property.
constexpr const char* kVariantKey = "landingScreenVariant";
// Not the same as an empty preference: empty leads to a download, while this value records that
// the base was settled on.
constexpr std::string_view kNoVariant = "{}";
// A new player looks at the waiting view meanwhile.
constexpr double kConfigWaitSeconds = 6;
constexpr float kDownloadSeconds = 8;

void SetVariantProperty(const std::string& variant) {
    FirebaseAnalyticsManager::Instance()->SetUserProperty(kVariantKey, variant);
}

// Leaves landingTemplate null, which makes LoadLandingScreenVariant take the base template. The
// stored "{}" keeps later starts from asking the remote config again.
void SettleForBase(Reason reason, const std::string& error = "") {
    mainMenu::EmitScreenLandingEvent(kBase, reason, error);
    Preferences::SetString(kVariantKey, kNoVariant);
}

Task<HttpResponse> Download(const RegistrationVariant& variant) {
    const std::optional<std::string> path = variant.BundlePath();
    // Without an allowed path nothing is requested, and the caller handles this answer like a
    // failed download.
    if (!path) return FinishedTask(HttpResponse{.error = "The variant's name is not allowed"});
    return Http::Download(variant.url_android, *path, kDownloadSeconds);
}

}  // namespace

void mainMenu::SetLandingScreenVariation() {
    Start(LoadLandingScreenVariant());
}

// The base bundle is opened before a variant is considered, so there is a fallback in hand
// whatever the download or the stored variant brings.
Routine mainMenu::LoadLandingScreenVariant() {
    m_landingScreenReady = false;
    landingTemplate = nullptr;
    const std::optional<LandingBundle> bundle = LandingBundle::Open(Files::ContentPath(kBaseBundle));
    const Ref<Object> baseTemplate = bundle ? bundle->LoadTemplate(kBaseTemplate) : nullptr;
    if (!baseTemplate) {
        Log::Error("Failed to load Landing Screen!");
        // "old" stands for the landing screen that is already in place: landingScreen is not
        // replaced on this path, yet it is reported ready so that nobody waits for it.
        SetVariantProperty("old");
        EmitScreenLandingEvent(
            "old", Reason::noBaseScreen,
            bundle ? "Base landing screen prefab cannot be loaded" : "Base landing screen doesn't exist");
        m_landingScreenReady = true;
        co_return;
    }

    const std::string stored = Preferences::GetString(kVariantKey);
    if (stored.empty()) {
        co_await DownloadLandingBundle();
    } else {
        TakeStoredVariant(stored);
    }
    // Null here covers each way a variant can drop out: no config, a failed download, a stored
    // "{}" or a bundle that does not load.
    if (!landingTemplate) {
        landingTemplate = baseTemplate;
        SetVariantProperty(kBase);
    }
    // Must come before the flag is set, since waitForLandingScreen activates whatever
    // landingScreen refers to as soon as it sees the flag.
    PlaceLandingScreen();
    m_landingScreenReady = true;
}

Routine mainMenu::DownloadLandingBundle() {
    // Started at 100 s, the wait ends at 106 s at the latest. The config string is then read
    // whether or not the fetch has completed.
    const double deadline = Clock::PreciseRealTime() + kConfigWaitSeconds;
    while (!quillfortPlusSystem::Instance()->m_remoteConfigCompleted && Clock::PreciseRealTime() < deadline)
        co_await NextFrame();

    const std::string remote = quillfortPlusSystem::GetRemoteConfigString("registration_variant");
    const std::optional<RegistrationVariant> variant = RegistrationVariant::FromJson(remote);
    if (!variant) co_return SettleForBase(Reason::noRemoteConfig);
    if (variant->name_android.empty() || variant->url_android.empty() || variant->prefab_name.empty())
        co_return SettleForBase(Reason::emptyRemoteConfig);

    const float startTime = Clock::Time();
    const Task<HttpResponse> download = Download(*variant);
    co_await download;
    if (const std::string& error = download.Result().error; !error.empty()) {
        Backend::Current().crashReporter.RecordNonFatal(DownloadLandingScreenFailed(error));
        SettleForBase(Reason::downloaded, error);
        Log::Warning("{}", Redact(error));
        co_return;
    }

    // The path has a value here, because Download returns an error without one and that case has
    // left above.
    Log::Info("Landing Variant -> Download saved to: {}", *variant->BundlePath());
    // Seconds become whole milliseconds: from 10.5 to 11.75 gives 1250.
    FirebaseAnalyticsManager::Instance()->EmitEvent(landing_screen_download_file{
        .time_ms = TruncateToInt((Clock::Time() - startTime) * 1000), .file = variant->url_android});
    // The whole JSON is kept, not just the name, because TakeStoredVariant parses it again at the
    // next start. A bundle that arrived but does not load is stored as "{}".
    Preferences::SetString(kVariantKey,
                           TakeVariant(*variant, Reason::downloaded) ? std::string_view(remote) : kNoVariant);
}

void mainMenu::TakeStoredVariant(const std::string& stored) {
    // Text that does not parse becomes an empty variant and so ends, as "{}" does, in the report
    // of the base screen.
    const RegistrationVariant variant = RegistrationVariant::FromJson(stored).value_or(RegistrationVariant());
    if (variant.name_android.empty() || variant.prefab_name.empty()) {
        EmitScreenLandingEvent(kBase, Reason::stored);
    } else if (!TakeVariant(variant, Reason::stored)) {
        EmitScreenLandingEvent(kBase, Reason::stored, "Error loading prefab storedy ");
    }
}

// On false landingTemplate is null and nothing has been reported, so the caller has to deal with
// the failure.
bool mainMenu::TakeVariant(const RegistrationVariant& variant, Reason reason) {
    const std::optional<std::string> path = variant.BundlePath();
    const std::optional<LandingBundle> bundle = path ? LandingBundle::Open(*path) : std::nullopt;
    landingTemplate = bundle ? bundle->LoadTemplate(variant.prefab_name) : nullptr;
    if (!landingTemplate) return false;
    SetVariantProperty(variant.name_android);
    EmitScreenLandingEvent(variant.name_android, reason);
    return true;
}

void mainMenu::PlaceLandingScreen() {
    Object& copy = SpawnInactive(*landingTemplate, landingScreen->Parent());
    // Directly after the screen it replaces, to keep its place among the siblings: 4 gives 5.
    copy.SetSiblingIndex(landingScreen->SiblingIndex() + 1);
    ApplyFonts(copy);
    landingScreen = copy;
}

void mainMenu::ApplyFonts(const Object& screen) const {
    for (const Ref<Label>& label : screen.GetAllInChildren<Label>()) {
        // Read before the next line overwrites the font. The name of the template's font decides
        // between running text and the display font, and thereby which material is looked for.
        const bool isRunningText = Contains(label->font, "PT Sans Bold");
        label->font = isRunningText ? fontPT : fontQuillfortia;
        if (label->material && Contains(label->material->name, isRunningText ? "Link" : "Button"))
            label->material = isRunningText ? fontPTLink : fontQuillfortiaButton;
    }
}

// The reason is sent as the enumerator's name, so renaming one changes what analytics receives. An
// empty message means no error.
void mainMenu::EmitScreenLandingEvent(const std::string& variant, Reason reason, const std::string& errorMessage) {
    FirebaseAnalyticsManager::Instance()->EmitEvent(
        landing_screen_ready{.variation_name = variant,
                             .reason = std::string(TypeOf<Reason>().EnumeratorName(static_cast<int>(reason))),
                             .has_error = !errorMessage.empty(),
                             .error_message = errorMessage});
}

}  // namespace vmag
