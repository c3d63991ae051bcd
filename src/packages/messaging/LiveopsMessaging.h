#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "packages/messaging/ConditionTester.h"
#include "packages/messaging/FetchCallbackHandler.h"
#include "packages/messaging/RichInboxFetchOptions.h"
#include "packages/messaging/RichInboxIndex.h"
#include "packages/messaging/promotion/CrossPromotion.h"

namespace vmag {

// The way into the messaging library: fetches the inbox's posts, keeps which are read, and shows promotion pages.
// Its routines run on the host, which owns it and must stop them before letting it go.
class LiveopsMessaging : public Entity {
public:
    // Raised at every assignment of the count, changed or not.
    Event<int> OnUnreadCountChanged;

    // `webViewTemplate` carries the WebView in which promotion pages open.
    explicit LiveopsMessaging(Component& host, Ref<Object> webViewTemplate = {});

    // They hold until a fetch brings its own.
    void SetOptions(const RichInboxFetchOptions& options) { m_options = options.WithDefaults(); }

    // The ids of the posts that the player has opened, oldest first.
    static std::vector<std::string> ReadMessageIds();
    void MarkMessageAsRead(RichInboxPost& post);
    int UnreadMessagesCount() const { return m_unreadMessagesCount; }
    void SetUnreadMessagesCount(int count);
    // Counts without downloading anything, and so includes posts that a fetch would filter out.
    void SetUnreadMessageCount(const RichInboxIndex& index);

    // Moves the chosen conditional posts into `posts`, and gives every entry its address.
    RichInboxIndex ParseIndex(RichInboxIndex index);
    // Hands over the filtered, sorted posts. During a fetch, a further request only waits for that one's results.
    Routine FetchMessages(FetchCallbackHandler::ResultsCallback onResults, RichInboxIndex index,
                          RichInboxFetchOptions options = {});

    // Says whether a page opened. `getPlacements` gives the text of the placements document.
    bool ShowPlacement(const std::string& id, const std::function<std::string()>& getPlacements) {
        return m_promotion.ShowPlacement(id, getPlacements);
    }

private:
    struct Fetch {
        std::deque<FetchCallbackHandler> callbackQueue;
        PostList posts;
    };

    Routine DownloadPosts(RichInboxIndex index, std::shared_ptr<Fetch> fetch);
    std::shared_ptr<RichInboxPost> HookUpButtons(RichInboxPost downloaded);
    void Deliver(Fetch& fetch);

    Component& m_host;
    RichInboxFetchOptions m_options = RichInboxFetchOptions().WithDefaults();
    ConditionTester m_conditions{m_options};
    CrossPromotion m_promotion;
    // Owned by the routines of the fetch, so it expires however they end.
    std::weak_ptr<Fetch> m_runningFetch;
    int m_unreadMessagesCount = 0;
};

}  // namespace vmag
