#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "packages/messaging/RichInboxIndex.h"
#include "packages/messaging/RichInboxPost.h"

namespace vmag {

// Gets one post, from the cache within the same frame or else from the network, a little sooner than a requester who
// waits `fetchTimeout` seconds gives up. `callback` hears only of a complete post.
Routine FetchJson(RichInboxIndexEntry postIndex, float fetchTimeout, std::function<void(RichInboxPost)> callback);

}  // namespace vmag
