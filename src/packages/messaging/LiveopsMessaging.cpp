/*
 * Runs the inbox: turns an index into addressed entries, gathers their posts, and hands the
 * filtered, sorted result to the requesters. FetchMessages starts a fetch or joins the running
 * one, to which m_runningFetch points; DownloadPosts collects posts into that shared Fetch, and
 * Deliver marks the read ones, sets the unread count and empties the queue of requesters. The ids
 * of read posts are kept in the preferences as one text, separated by commas, so an id must not
 * contain one.
 */
#include "packages/messaging/LiveopsMessaging.h"

#include <set>

#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "packages/messaging/CacheFiles.h"
#include "packages/messaging/PostDownload.h"
#include "packages/messaging/PostFilters.h"
#include "packages/messaging/RoutineQueue.h"

namespace vmag {
namespace {

constexpr const char* kReadMessagesKey = "zrkplus_read_messages";
constexpr unsigned kMaxConcurrentRequests = 5;
constexpr int kUnusedPostExpiryDays = 7;
constexpr int kUnusedImageExpiryDays = 30;

}  // namespace

LiveopsMessaging::LiveopsMessaging(Component& host, Ref<Object> webViewTemplate)
    : m_host(host), m_promotion(m_options, m_conditions, webViewTemplate) {
    Log::Info("[ZRK+] ZRK+ successfully initialised.");
}

std::vector<std::string> LiveopsMessaging::ReadMessageIds() {
    const std::string list = Preferences::GetString(kReadMessagesKey);
    return list.empty() ? std::vector<std::string>() : Split(list, ',');
}

void LiveopsMessaging::MarkMessageAsRead(RichInboxPost& post) {
    if (post.isRead) return;
    Log::Info("[ZRK+] Marking message as read: id={} title={}", post.id, post.title);
    post.isRead = true;

    std::vector<std::string> ids = ReadMessageIds();
    // An id already in the list has been counted, so a second copy of the same post does not lower
    // the count again.
    if (Contains(ids, post.id)) return;
    ids.push_back(post.id);
    Preferences::SetString(kReadMessagesKey, Join(ids, ","));
    SetUnreadMessagesCount(m_unreadMessagesCount - 1);
}

void LiveopsMessaging::SetUnreadMessagesCount(int count) {
    m_unreadMessagesCount = count;
    Log::Info("[ZRK+] Unread message count changed to: {}", count);
    OnUnreadCountChanged.Raise(count);
}

void LiveopsMessaging::SetUnreadMessageCount(const RichInboxIndex& index) {
    const std::vector<RichInboxIndexEntry> entries = ParseIndex(index).posts;
    if (entries.empty()) return SetUnreadMessagesCount(0);
    Log::Info("[ZRK+] Getting number of unread messages from index v={}", index.indexVersion);

    const std::vector<std::string> readIds = ReadMessageIds();
    std::set<std::string> readInIndex;
    for (const RichInboxIndexEntry& entry : entries) {
        // The file name without .json has to equal the post's id, as that is what
        // MarkMessageAsRead stores: 42.json is looked up as 42.
        const std::string id = ReplaceAll(entry.filename, ".json", "");
        if (Contains(readIds, id)) readInIndex.insert(id);
    }
    SetUnreadMessagesCount(Count(entries) - Count(readInIndex));
}

RichInboxIndex LiveopsMessaging::ParseIndex(RichInboxIndex index) {
    if (index.posts.empty() && index.posts2.empty()) {
        Log::Warning("[ZRK+] ParseIndex(): index or its posts array is null.");
        return {};
    }
    // Emptying posts2 keeps a second parse of the result from adding the chosen posts again. In
    // each group the first value whose conditions pass wins, so one without conditions serves as
    // the fallback when it stands last; a group without a match adds nothing.
    for (const ConditionalPosts& group : std::exchange(index.posts2, {})) {
        const auto chosen = std::ranges::find_if(group.conditionalValues, [this](const ConditionalValue& value) {
            // Both times are 0. A global cooldown therefore passes as never shown, while
            // cooldown_boot fails for any threshold of 0 or more.
            return m_conditions.CheckConditions(value.conditions, nullptr, 0, 0);
        });
        if (chosen != group.conditionalValues.end()) index.posts.push_back(chosen->post);
    }
    if (const size_t skipped = std::erase_if(index.posts, [](const auto& entry) { return entry.filename.empty(); })) {
        Log::Warning("[ZRK+] ParseIndex(): skipped {} entries without a filename.", skipped);
    }
    for (RichInboxIndexEntry& entry : index.posts) {
        // Nothing is put between base and file name, so baseUrl must bring its own slash: posts/
        // with 42.json and version 3 gives posts/42.json?version=3. A new version changes the
        // address, and so the cached post no longer matches.
        entry.fullUri = fmt::format("{}{}?version={}", index.baseUrl, entry.filename, entry.version);
    }
    Log::Info("[ZRK+] ParseIndex(): version={} - baseUrl={} posts={}", index.indexVersion, index.baseUrl,
              index.posts.size());
    return index;
}

Routine LiveopsMessaging::FetchMessages(FetchCallbackHandler::ResultsCallback onResults, RichInboxIndex index,
                                        RichInboxFetchOptions options) {
    options = options.WithDefaults();
    // Made before the check below, so that a joining request has its own timeout, counted from
    // now. Its index and remaining options go unused.
    FetchCallbackHandler requester(std::move(onResults), options.Timeout, options.OnTimeout, m_host);
    if (const std::shared_ptr<Fetch> running = m_runningFetch.lock()) {
        Log::Info("[ZRK+] FetchMessages(): already fetching, adding to response backlog.");
        running->callbackQueue.push_back(std::move(requester));
        co_return;
    }

    m_options = options;
    Log::Info("[ZRK+] FetchMessages(isTestDevice={} country={} language={} platform={})...", options.IsTestDevice,
              options.CountryCode, options.LanguageCode, PlatformName(options.Platform));
    const auto fetch = std::make_shared<Fetch>();
    fetch->callbackQueue.push_back(std::move(requester));
    m_runningFetch = fetch;

    Routine downloads = DownloadPosts(ParseIndex(std::move(index)), fetch);
    co_await std::move(downloads);
    // The fetch stays registered during delivery, so a request made from a callback joins its
    // queue. No await lies between the emptying of the queue and the reset, so no requester is
    // left behind in between.
    Deliver(*fetch);
    m_runningFetch.reset();

    m_host.Start(CacheFiles::CleanupCache(CacheFiles::PostDirectory(), kUnusedPostExpiryDays));
    m_host.Start(CacheFiles::CleanupCache(CacheFiles::ImageDirectory(), kUnusedImageExpiryDays));
}

Routine LiveopsMessaging::DownloadPosts(RichInboxIndex index, std::shared_ptr<Fetch> fetch) {
    RoutineQueue queue(kMaxConcurrentRequests, [this](Routine routine) { return m_host.Start(std::move(routine)); });
    // Posts arrive in the order in which their fetches finish; SortPosts settles the final order.
    const auto keep = [this, fetch](RichInboxPost post) { fetch->posts.push_back(HookUpButtons(std::move(post))); };
    for (const RichInboxIndexEntry& entry : index.posts) queue.Run(FetchJson(entry, m_options.Timeout, keep));
    co_await queue.WaitAll();
}

// Makes the post's buttons report to whichever options are current when they are pressed.
std::shared_ptr<RichInboxPost> LiveopsMessaging::HookUpButtons(RichInboxPost downloaded) {
    const auto post = std::make_shared<RichInboxPost>(std::move(downloaded));
    if (!m_options.OnButtonClick) return post;

    // The post owns its translations and they own this handler, so a strong pointer here would
    // form a cycle and the post would never be freed.
    const LinkHandler report = [self = Ref<LiveopsMessaging>(this), weakPost = std::weak_ptr(post)](const auto& url) {
        const std::shared_ptr<RichInboxPost> pressed = weakPost.lock();
        if (self && pressed && self->m_options.OnButtonClick) self->m_options.OnButtonClick(*pressed, url);
    };
    for (PostTranslation& translation : post->translations) {
        translation.OnButtonClick = report;
        translation.handleOpenUrl = m_options.handleOpenUrl;
    }
    return post;
}

void LiveopsMessaging::Deliver(Fetch& fetch) {
    Log::Info("[ZRK+] FetchMessages(): Total of {} posts fetched", fetch.posts.size());
    const PostList posts = SortPosts(FilterPosts(fetch.posts, m_options));
    Log::Info("[ZRK+] FetchMessages(): Total of {} posts after filtering", posts.size());

    const std::vector<std::string> readIds = ReadMessageIds();
    for (const auto& post : posts) post->isRead = Contains(readIds, post->id);
    // Counts only the posts that passed the filter, and so replaces a count taken from the index.
    SetUnreadMessagesCount(static_cast<int>(std::ranges::count(posts, false, &RichInboxPost::isRead)));

    // A requester may ask again from its callback, and so join the queue.
    for (; !fetch.callbackQueue.empty(); fetch.callbackQueue.pop_front()) {
        // The requester stays at the front while it runs. Appending to a deque leaves references
        // to its elements valid, so another may join meanwhile.
        Guarded(&m_host, [&] { fetch.callbackQueue.front().OnResults(posts); });
    }
    Log::Info("[ZRK+] FetchMessages(): completed with {} messages", posts.size());
}

}  // namespace vmag
