/*
 * Turns a translation's HTML into blocks on demand and answers questions about a whole post.
 */
#include "packages/messaging/RichInboxPost.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vmag {

const PostBlocks& PostTranslation::Blocks() {
    // A failed parse is kept too, as an empty list, so the warning is logged once and later
    // changes to the body have no effect.
    if (!m_parsedBlocks) m_parsedBlocks = ParseHtml();
    return *m_parsedBlocks;
}

PostBlocks PostTranslation::ParseHtml() const {
    try {
        return SplitIntoBlocks(body, OnButtonClick, handleOpenUrl);
    } catch (const std::exception& error) {
        Log::Warning("[ZRK+] HTML parsing problem: {} {} message={}", languageCode, subject, error.what());
        return {};
    }
}

bool RichInboxPost::IsComplete() const {
    // A zero counts as missing, so the version, the start and the end must all be nonzero.
    return !group.empty() && !status.empty() && version != 0 && startDatetime != 0 && endDatetime != 0 &&
           !translations.empty();
}

PostTranslation& RichInboxPost::GetTranslation(const std::string& languageCode) {
    // Throws for a post without translations, which IsComplete rules out.
    PostTranslation* fallback = &translations.at(0);
    for (PostTranslation& translation : translations) {
        if (translation.languageCode == languageCode) return translation;
        if (translation.languageCode == "en") fallback = &translation;
    }
    return *fallback;
}

std::string RichInboxPost::LogName() const {
    return fmt::format("id={} group={} version={}", id, group, version);
}

}  // namespace vmag
