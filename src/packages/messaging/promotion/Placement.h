#pragma once

#include <string>
#include <vector>

#include "packages/messaging/Condition.h"

namespace vmag {

// What a named spot in the game may show. Entries that share an id are tried in order.
struct Placement {
    struct Content {
        std::string url;
        std::string click_url;  // opened when the page posts "open"
        std::string type;
    };

    std::string id;
    std::vector<Condition> conditions;
    std::vector<Content> content;  // shown in rotation
};

// The placements, as the remote configuration lists them.
struct ZRKPlacement {
    int version = 0;
    std::vector<Placement> placements;
};

// What has happened to one placement id in this run. Stamps are seconds since start-up, 0 for never.
struct PlacementInstance {
    std::vector<Placement> placements;
    int timesTriggered = 0;
    int timeStampLastShown = 0;
    int timeStampFirstTriggered = 0;
    int timesShown = 0;
};

// One of the maker's games: the id by which conditions name it, and what each platform calls it.
struct GameInfo {
    std::string id;
    std::string android;
    std::string ios;
};

}  // namespace vmag
