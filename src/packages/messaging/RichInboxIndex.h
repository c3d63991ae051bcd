#pragma once

#include <string>
#include <vector>

#include "packages/messaging/Condition.h"

namespace vmag {

// Where one post is found, and which version of it is current.
struct RichInboxIndexEntry {
    std::string group;
    int version = 0;
    std::string status;
    std::string filename;  // the post's id and ".json"
    std::string fullUri;   // filled in by LiveopsMessaging::ParseIndex
};

struct ConditionalValue {
    RichInboxIndexEntry post;
    std::vector<Condition> conditions;
};

// Alternative posts, of which the first whose conditions pass is taken.
struct ConditionalPosts {
    std::vector<ConditionalValue> conditionalValues;
};

// The posts on offer, as the remote configuration lists them.
struct RichInboxIndex {
    int indexVersion = 0;
    std::string baseUrl;
    std::vector<RichInboxIndexEntry> posts;
    std::vector<ConditionalPosts> posts2;
};

}  // namespace vmag
