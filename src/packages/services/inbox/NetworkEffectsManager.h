#pragma once

#include "engine/scene/Component.h"
#include "packages/messaging/LiveopsMessaging.h"

namespace vmag {

// The members' names are the analytics values.
enum class InboxInteractionType { message_read, button_click };

// Owns the messaging library, and connects it to the remote configuration, the services hub and analytics.
class NetworkEffectsManager : public Component {
public:
    using ResultsCallback = FetchCallbackHandler::ResultsCallback;
    using FailureCallback = std::function<void(const std::string& error)>;

    static constexpr const char* kDefaultIndexKey = "zrkp_index";

    // The first one to wake.
    static inline Ref<NetworkEffectsManager> Instance;

    std::string remoteConfigIndexKey = kDefaultIndexKey;
    float fetchDataTimeout = 30;
    // The maker's games, for the conditions that ask which are installed.
    std::string gamesJson = "[]";
    Ref<Object> webViewTemplate;

    Event<int> OnUnreadCountChanged;

    int UnreadCount() const { return m_liveopsMessaging ? m_liveopsMessaging->UnreadMessagesCount() : 0; }
    void MarkRead(RichInboxPost& post) { m_liveopsMessaging->MarkMessageAsRead(post); }
    // Calls one of the two, at once when every post is cached. The fetch runs here, whatever becomes of the caller.
    void FetchInboxMessages(ResultsCallback onResults, FailureCallback onFetchFailed);
    // Says whether the placement had a page to show.
    bool TryShowInterstitial(const std::string& id);

    static int GetReliableUtcTimeSeconds();
    static std::string GetCountryCode();
    // The player's language as posts name it, such as "pt-br", "es-419" or "zh-hant".
    static std::string GetLanguageCode();
    static void EmitAnalytics(InboxInteractionType interactionType, const RichInboxPost& post,
                              const std::string& buttonUrl);

    static void Describe(Type<NetworkEffectsManager>& type);

private:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnRemoteConfigFetch();
    void OnUnreadCountChangedEvent(int count) { OnUnreadCountChanged.Raise(count); }

    std::optional<RichInboxIndex> GetIndex() const;
    Routine DoFetchInboxMessages(ResultsCallback onResults, FailureCallback onFetchFailed);

    std::unique_ptr<LiveopsMessaging> m_liveopsMessaging;
};

}  // namespace vmag
