#pragma once

#include <optional>
#include <string>
#include <vector>

#include "packages/messaging/RichInboxIndex.h"
#include "packages/messaging/RichInboxPost.h"
#include "packages/messaging/promotion/Placement.h"

// The JSON documents of the inbox and the placements. A reader throws for bad JSON or a field of the wrong type, and
// gives none for a blank or null document. Unknown keys are ignored; missing or null ones keep their defaults.
namespace vmag::WireFormats {

std::optional<RichInboxIndex> ReadIndex(const std::string& text);
std::optional<RichInboxPost> ReadPost(const std::string& text);
std::optional<ZRKPlacement> ReadPlacements(const std::string& text);
std::optional<std::vector<GameInfo>> ReadGames(const std::string& text);

std::string WritePost(const RichInboxPost& post);

}  // namespace vmag::WireFormats
