#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "packages/messaging/blocks/IRichInboxPostBlock.h"

namespace vmag {

// A post's subject and body in one language.
class PostTranslation {
public:
    std::string languageCode;
    std::string languageName;
    std::string subject;
    std::string body;  // HTML
    std::vector<std::string> imageUrls;

    // The buttons take these two over when the blocks are first asked for.
    bool handleOpenUrl = true;
    LinkHandler OnButtonClick;

    // None when the body cannot be read.
    const PostBlocks& Blocks();

private:
    PostBlocks ParseHtml() const;

    std::optional<PostBlocks> m_parsedBlocks;
};

// One message of the inbox. Times are Unix seconds.
struct RichInboxPost {
    // The maker's games, as a JSON list of GameInfo.
    static inline std::string gamesJson = "[]";

    std::string id;
    std::string sourceUrl;  // in the cache: where the post came from
    std::string group;
    int version = 0;
    std::string status;
    std::string title;  // for logs and analytics; the player sees a translation's subject
    bool isRead = false;
    int createdOn = 0;
    int updatedOn = 0;
    int startDatetime = 0;
    int endDatetime = 0;  // inclusive
    int sortOrder = 0;
    std::string thumbnailUrl;
    std::vector<std::string> platforms;  // empty for all
    std::vector<std::string> categories;
    std::string gameVersion;  // such as ">=1.2.0" or "<2.0.0"
    std::string rating;
    bool isFilteredByCountries = false;
    std::vector<std::string> filteringCountries;
    bool isFilteredByLanguages = false;
    std::vector<PostTranslation> translations;

    bool IsComplete() const;
    // Falls back on the last English translation, then on the first of all.
    PostTranslation& GetTranslation(const std::string& languageCode);
    // Says which post this is in a log line.
    std::string LogName() const;
};

using PostList = std::vector<std::shared_ptr<RichInboxPost>>;

}  // namespace vmag
