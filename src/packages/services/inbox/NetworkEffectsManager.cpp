#include "packages/services/inbox/NetworkEffectsManager.h"

#include "backend/client/Backend.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "packages/messaging/WireFormats.h"
#include "packages/services/ReliableTimeManager.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/analytics/InboxEvents.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

constexpr const char* kPlacementsKey = "zrk_placements";

quillfortPlusSystem& Hub() {
    return *quillfortPlusSystem::Instance();
}

template <class Record>
void EmitCrossPromo(Record record, const CrossPromoReport& report) {
    record.campaign_id = report.campaignId;
    record.game_promoted = report.gamePromoted;
    record.placement = report.promoPlacement;
    record.sub_placement = report.sub_placement;
    record.is_auto_displayed = 1;
    record.session_counter = report.sessionCounter;
    record.scope_vendor_id = Hub().GetVendorIdScope();
    FirebaseAnalyticsManager::Instance()->EmitEvent(record);
}

void CrossPromoPresent(const CrossPromoReport& report) {
    EmitCrossPromo(cross_promo_present(), report);
}

void CrossPromoClick(const CrossPromoReport& report) {
    EmitCrossPromo(cross_promo_click(), report);
}

void CrossPromoError(const std::string& error, const CrossPromoReport& report) {
    EmitCrossPromo(cross_promo_error{.error_message = error}, report);
}

void ButtonClickURLOpen(const RichInboxPost& post, const std::string& url) {
    NetworkEffectsManager::EmitAnalytics(InboxInteractionType::button_click, post, url);
    Application::OpenUrl(Hub().AddVendorIDToURL(url));
}

// What conditions and placements need, with or without a fetch.
RichInboxFetchOptions BaseOptions() {
    return {.GetPlayedDay = [] { return Hub().GetRollingPlayedDay(); },
            .GetVendorId = [] { return Hub().GetVendorId(); },
            .SendCrossPromoPresentAnalytic = CrossPromoPresent,
            .SendCrossPromoClickAnalytic = CrossPromoClick,
            .SendCrossPromoErrorAnalytic = CrossPromoError,
            // Posts know no desktop, and this build shares its plug-in and its players with the Android one.
            .Platform = PostPlatform::Android};
}

}  // namespace

REGISTER_TYPE(NetworkEffectsManager);

void NetworkEffectsManager::Describe(Type<NetworkEffectsManager>& type) {
    type.Field("remoteConfigIndexKey", &NetworkEffectsManager::remoteConfigIndexKey);
    type.Field("fetchDataTimeout", &NetworkEffectsManager::fetchDataTimeout);
    type.Field("gamesJson", &NetworkEffectsManager::gamesJson);
    type.Field("webViewTemplate", &NetworkEffectsManager::webViewTemplate).Required();
    type.Property("UnreadCount", &NetworkEffectsManager::UnreadCount);
    type.Operation("TryShowInterstitial", &NetworkEffectsManager::TryShowInterstitial);
}

void NetworkEffectsManager::OnWake() {
    if (Instance) {
        Log::Warning("[ZRK+] There should only be one instance of NetworkEffectsManager! this={}, Instance={}",
                     Id().slot, Instance.Id().slot);
        return Destroy(Ref<Component>(this));
    }
    Instance = this;
    RichInboxPost::gamesJson = gamesJson;
    m_liveopsMessaging = std::make_unique<LiveopsMessaging>(*this, webViewTemplate);
    m_liveopsMessaging->SetOptions(BaseOptions());
    m_liveopsMessaging->OnUnreadCountChanged.Subscribe(this, &NetworkEffectsManager::OnUnreadCountChangedEvent);
}

void NetworkEffectsManager::OnStart() {
    quillfortPlusSystem::OnRemoteConfigFetch.Subscribe(this, &NetworkEffectsManager::OnRemoteConfigFetch);
}

void NetworkEffectsManager::OnDestroy() {
    StopRoutines();
}

void NetworkEffectsManager::OnRemoteConfigFetch() {
    if (const std::optional<RichInboxIndex> index = GetIndex()) m_liveopsMessaging->SetUnreadMessageCount(*index);
}

std::optional<RichInboxIndex> NetworkEffectsManager::GetIndex() const {
    const std::string key = remoteConfigIndexKey.empty() ? kDefaultIndexKey : remoteConfigIndexKey;
    Log::Info("[ZRK+] Attempting to fetch remote config index: {}", key);
    const RemoteConfig::Entry value = Backend::Current().remoteConfig.Get(key);
    if (value.source != RemoteConfig::Source::Remote) {
        Log::Info("[ZRK+] Index value is not sourced from remote: Static");
        Log::Warning("[ZRK+] It is likely that this game has no ZRK setup, please contact support.");
        return std::nullopt;
    }
    if (value.text.empty()) {
        Log::Warning("[ZRK+] No index value available in remote config, please contact support.");
        return std::nullopt;
    }
    try {
        std::optional<RichInboxIndex> index = WireFormats::ReadIndex(value.text);
        if (!index) Log::Warning("[ZRK+] Parsed remote index is null");
        return index;
    } catch (const std::exception& error) {
        Log::Warning("[ZRK+] Failed to parse remote config, error: {}", error.what());
        return std::nullopt;
    }
}

void NetworkEffectsManager::FetchInboxMessages(ResultsCallback onResults, FailureCallback onFetchFailed) {
    Start(DoFetchInboxMessages(std::move(onResults), std::move(onFetchFailed)));
}

Routine NetworkEffectsManager::DoFetchInboxMessages(ResultsCallback onResults, FailureCallback onFetchFailed) {
    const std::optional<RichInboxIndex> index = GetIndex();
    if (!index) {
        onFetchFailed("unable to retrieve remote config index");
        co_return;
    }
    RichInboxFetchOptions options = BaseOptions();
    options.Timeout = fetchDataTimeout;
    options.OnTimeout = [onFetchFailed] { onFetchFailed("timed out"); };
    options.handleOpenUrl = false;
    options.OnButtonClick = ButtonClickURLOpen;
    options.UtcTimeSeconds = GetReliableUtcTimeSeconds();
    options.CountryCode = GetCountryCode();
    options.LanguageCode = GetLanguageCode();

    Routine fetch = m_liveopsMessaging->FetchMessages(onResults, *index, options);
    co_await std::move(fetch);
}

bool NetworkEffectsManager::TryShowInterstitial(const std::string& id) {
    return m_liveopsMessaging->ShowPlacement(id,
                                             [] { return Backend::Current().remoteConfig.Get(kPlacementsKey).text; });
}

int NetworkEffectsManager::GetReliableUtcTimeSeconds() {
    return ReliableTimeManager::Instance->GetTimeEpoch();
}

std::string NetworkEffectsManager::GetCountryCode() {
    return Hub().GetCountryCode();
}

std::string NetworkEffectsManager::GetLanguageCode() {
    const std::string language = ReplaceAll(ToLower(quillfortPlusSystem::GetSystemLanguage()), "_", "-");
    if (language == "es") return "es-es";
    if (language.starts_with("es-")) return "es-419";
    if (language == "zh" || language == "zh-cn") return "zh-hans";
    if (language == "zh-tw") return "zh-hant";
    return language;
}

void NetworkEffectsManager::EmitAnalytics(InboxInteractionType interactionType, const RichInboxPost& post,
                                          const std::string& buttonUrl) {
    FirebaseAnalyticsManager::Instance()->EmitEvent(zrk_inbox_interaction{
        .interaction_type = interactionType == InboxInteractionType::message_read ? "message_read" : "button_click",
        .group_id = post.group,
        .post_id = post.id,
        .post_title = post.title,
        .button_url = buttonUrl,
        .is_first_time_read = post.isRead ? 0 : 1,
        .campaign_id = quillfortPlusSystem::GetURLParam(buttonUrl, "utm_campaign"),
        .game_promoted = quillfortPlusSystem::GetURLParam(buttonUrl, "gamePromoted")});
}

}  // namespace vmag
