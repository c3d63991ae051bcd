#pragma once

#include <string_view>

#include "packages/messaging/RichInboxFetchOptions.h"
#include "packages/messaging/RichInboxPost.h"

// Which posts a player sees, and in what order.
namespace vmag {

// Keeps the live posts that suit the time, the country, the language, the platform and the game's version.
PostList FilterPosts(PostList posts, const RichInboxFetchOptions& options);
// By sort order, then start time, then id, each descending.
PostList SortPosts(PostList posts);

// Understands ">=" and "<" before a version; any other filter passes.
bool AppVersionFilterPassed(std::string_view filter);
// "1.2.3" is 1002003 and "2.0" is 2000: only versions with equally many parts compare well. Throws for a bad part.
int ConvertAppVersionToNumber(std::string_view version);

}  // namespace vmag
