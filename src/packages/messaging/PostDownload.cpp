/*
 * Gets the post of one index entry, from the cache if it holds this version and otherwise by a
 * GET. A downloaded post is parsed and handed to the cache before it is checked for completeness,
 * and FetchJson gives the callback complete posts only. A reply that is an error, is empty or does
 * not parse is logged and ends the routine without a callback.
 */
#include "packages/messaging/PostDownload.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/net/Http.h"
#include "packages/messaging/CacheFiles.h"
#include "packages/messaging/WireFormats.h"

namespace vmag {
namespace {

constexpr float kTimeoutMargin = 5;
constexpr size_t kMaxPostBytes = 2 << 20;

std::string LogName(const RichInboxIndexEntry& entry) {
    return fmt::format("filename={} group={} version={}", entry.filename, entry.group, entry.version);
}

// Only logs: the cached post is used as it is even when it differs from the index.
void WarnOfMismatch(const RichInboxIndexEntry& entry, const RichInboxPost& post) {
    if (entry.group == post.group && entry.version == post.version && entry.status == post.status) return;
    Log::Warning(
        "[ZRK+] FetchJson() index and post mismatch: post.id={} index.group={} post.group={} index.version={} "
        "post.version={} index.status={} post.status={}",
        post.id, entry.group, post.group, entry.version, post.version, entry.status, post.status);
}

Task<HttpResponse> Request(const RichInboxIndexEntry& entry, float fetchTimeout) {
    Log::Info("[ZRK+] FetchJson() Cache miss: doing a GET on {}", entry.fullUri);
    // Leaves the request less time than the fetch has, but at least one second: 30 gives 25, while
    // 5.5 leaves 0.5, which is cut to 0 and raised to 1.
    const int seconds = std::max(1, TruncateToInt(fetchTimeout - kTimeoutMargin));
    return Http::Send({.url = entry.fullUri, .timeoutSeconds = static_cast<float>(seconds), .maxBytes = kMaxPostBytes});
}

std::optional<RichInboxPost> ReadReply(const RichInboxIndexEntry& entry, const HttpResponse& reply) {
    if (!reply.Ok()) {
        Log::Error("[ZRK+] FetchJson() Error on download {} URL={}: {}", LogName(entry), entry.fullUri, reply.error);
        return std::nullopt;
    }
    try {
        std::optional<RichInboxPost> post = WireFormats::ReadPost(reply.body);
        // Thrown so that an empty reply takes the same way out as one that does not parse.
        if (!post) throw std::runtime_error("the reply is empty");
        Log::Info("[ZRK+] FetchJson() post downloaded: {} URL={}", post->LogName(), entry.fullUri);
        return post;
    } catch (const std::exception& error) {
        Log::Error("[ZRK+] FetchJson() failed to parse JSON: {} URL={} : {}", LogName(entry), entry.fullUri,
                   error.what());
        return std::nullopt;
    }
}

}  // namespace

// The entry is taken by value, since the routine still needs it after the wait for the reply.
Routine FetchJson(RichInboxIndexEntry postIndex, float fetchTimeout, std::function<void(RichInboxPost)> callback) {
    Log::Info("[ZRK+] FetchJson() fetching: {}", LogName(postIndex));
    std::optional<RichInboxPost> post = CacheFiles::GetPostCache(postIndex);
    if (post) {
        Log::Info("[ZRK+] FetchJson() Cache hit: {}", post->LogName());
        WarnOfMismatch(postIndex, *post);
    } else {
        const Task<HttpResponse> request = Request(postIndex, fetchTimeout);
        co_await request;
        post = ReadReply(postIndex, request.Result());
        if (!post) co_return;
        // Even an incomplete post is kept, so that it is not asked for again until its version changes.
        CacheFiles::SetPostCache(postIndex, *post);
    }

    // Applies to cached posts too: an incomplete one that was stored is found again next time and
    // dropped here without a new request.
    if (post->IsComplete()) {
        callback(std::move(*post));
    } else {
        Log::Warning("[ZRK+] FetchJson() post data incomplete - filtering out: {} URL={}", post->LogName(),
                     postIndex.fullUri);
    }
}

}  // namespace vmag
