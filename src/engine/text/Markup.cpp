/*
 * Turns marked-up text into characters that each carry the index of a style. ReadMarkup alternates
 * between tags, which change the current style m_style, and runs of plain text, which ReadPlain
 * decodes and appends in that style. A style is not altered once it is in the list, so characters
 * already appended keep their look when tags open or close. m_open holds the tags in force, and
 * Close rebuilds the style from them. ParsePlainText uses the same parser but never looks for
 * tags.
 */
#include "engine/text/Markup.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/text/MarkupTags.h"
#include "engine/text/Unicode.h"

namespace vmag {
namespace {

constexpr size_t kMaxSourceBytes = 64 * 1024;
constexpr size_t kMaxTagBytes = 256;
constexpr size_t kMaxOpenTags = 32;
constexpr float kSmallCapitalScale = 0.8f;
constexpr std::string_view kEndOfVerbatim = "</noparse>";

std::string_view Trimmed(std::string_view text, std::string_view dropped) {
    const size_t first = text.find_first_not_of(dropped);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(dropped) - first + 1);
}

class MarkupParser {
public:
    explicit MarkupParser(const TextStyle& base) { m_text.styles.push_back(base); }

    void ReadMarkup(std::string_view source) {
        while (!source.empty()) {
            if (source.front() == '<' && ReadTag(source)) continue;
            // The search starts at 1 because a "<" that ReadTag refused is now plain text. Each
            // round thus consumes at least one byte, and "a < b" is read as "a " and "< b".
            const std::string_view run = source.substr(0, source.find('<', 1));
            ReadPlain(run);
            source.remove_prefix(run.size());
        }
    }

    void ReadPlain(std::string_view source) {
        for (char32_t character : DecodeUtf8(source)) {
            // Tabs and the Unicode line and paragraph separators are replaced before the control
            // check, so they survive as a space or a line break.
            if (character == U'\t') character = U' ';
            if (character == 0x2028 || character == 0x2029) character = U'\n';
            if (character == U'\n' || !IsControl(character)) AppendCased(character);
        }
    }

    StyledText Take() { return std::move(m_text); }

private:
    struct OpenTag {
        const MarkupTag* tag;
        std::string value;
    };

    // Consumes the tag at the front of `source`, when it is one.
    bool ReadTag(std::string_view& source) {
        // A tag has to close within 256 bytes and before another "<", or its "<" is plain text.
        // This also limits the work on a long row of "<".
        const size_t end = source.substr(0, kMaxTagBytes).find_first_of("<>", 1);
        if (end == source.npos || source[end] != '>') return false;
        const std::string tag = ToLower(source.substr(1, end - 1));
        // "noparse" is not for Perform, as its content has to be taken here. On a refusal `source`
        // is still untouched, so the tag can be shown as written.
        if (tag != "noparse" && !Perform(tag)) return false;

        source.remove_prefix(end + 1);
        if (tag == "noparse") {
            const std::string_view verbatim = source.substr(0, source.find(kEndOfVerbatim));
            ReadPlain(verbatim);
            // Without a closing tag everything left is verbatim, and the minimum keeps the removal
            // within the text.
            source.remove_prefix(std::min(source.size(), verbatim.size() + kEndOfVerbatim.size()));
        }
        return true;
    }

    bool Perform(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        if (tag.starts_with('#')) return Open("color", tag);
        // Dropping slashes turns "br/" into "br" but "br /" into "br " with its space, hence both
        // spellings.
        if (const std::string_view bare = Trimmed(tag, "/"); bare == "br" || bare == "br " || bare == "page") {
            Append(U'\n', m_style);
            return true;
        }
        const size_t equals = tag.find('=');
        const std::string_view value = equals == tag.npos ? "" : Trimmed(tag.substr(equals + 1), " \"'");
        const std::string_view name = tag.substr(0, equals);
        return Open(name == "sprite name" ? "sprite" : name, value);
    }

    bool Open(std::string_view name, std::string_view value) {
        const MarkupTag* tag = FindMarkupTag(name);
        // The tag works on a copy, because it may change the style and still refuse its value.
        TextStyle style = m_text.styles[m_style];
        if (!tag || !tag->apply(style, value)) return false;

        if (tag->kind == MarkupTag::Kind::Object) {
            // m_style stays as it is, so only this one character carries the object's style.
            Append(kInlineObject, AddStyle(std::move(style)));
            return true;
        }
        // The oldest tag gives way. Its effect lasts in the current style until the next Close
        // rebuilds without it, and its own closing tag is then dropped as a stray one.
        if (m_open.size() == kMaxOpenTags) m_open.erase(m_open.begin());
        m_open.push_back({tag, std::string(value)});
        m_style = AddStyle(std::move(style));
        return true;
    }

    // Tags need not close in the order they opened, so the style is rebuilt from those that remain.
    bool Close(std::string_view name) {
        const MarkupTag* tag = FindMarkupTag(name);
        // Searching from the back finds the latest opening of that tag. Entries are compared by
        // their address in the tag table, so "/color" also closes a tag written as "#f00".
        const auto open = std::ranges::find(m_open.rbegin(), m_open.rend(), tag, &OpenTag::tag);
        if (open == m_open.rend()) return tag || name == "page" || name == "br" || name == "noparse";

        // base() points one past the element that a reverse iterator stands for, so the step puts
        // it on the tag to erase.
        m_open.erase(std::next(open).base());
        TextStyle style = m_text.styles.front();
        // These values were accepted when the tags opened, so the results need no check. The order
        // matters, as a later tag may override or build on an earlier one.
        for (const OpenTag& remaining : m_open) remaining.tag->apply(style, remaining.value);
        m_style = m_open.empty() ? 0 : AddStyle(std::move(style));
        return true;
    }

    void AppendCased(char32_t character) {
        const LetterCase letterCase = m_text.styles[m_style].letterCase;
        if (letterCase == LetterCase::AsWritten) return Append(character, m_style);
        if (letterCase == LetterCase::Lower) return Append(ToLowerCase(character), m_style);
        const char32_t capital = ToUpperCase(character);
        // Only characters that change are made smaller: in "Ab1" just the b shrinks, while A and 1
        // keep their size.
        Append(capital, letterCase == LetterCase::SmallCaps && capital != character ? SmallCapitalStyle() : m_style);
    }

    uint32_t SmallCapitalStyle() {
        // The reduced style is kept for the style it came from, so a run of small capitals adds
        // one style and not one per letter.
        if (m_smallCapitalsOf != m_style) {
            TextStyle style = m_text.styles[m_style];
            style.scale *= kSmallCapitalScale;
            m_smallCapitals = AddStyle(std::move(style));
            m_smallCapitalsOf = m_style;
        }
        return m_smallCapitals;
    }

    uint32_t AddStyle(TextStyle style) {
        m_text.styles.push_back(std::move(style));
        return static_cast<uint32_t>(m_text.styles.size() - 1);
    }

    void Append(char32_t character, uint32_t style) {
        m_text.characters += character;
        m_text.styleIndices.push_back(style);
    }

    StyledText m_text;
    std::vector<OpenTag> m_open;
    uint32_t m_style = 0;
    uint32_t m_smallCapitals = 0;
    std::optional<uint32_t> m_smallCapitalsOf;
};

}  // namespace

// Verbatim text ends at the first closing tag of its own, so one inside it is cut after its "<": that stays
// verbatim, and the rest opens verbatim text anew.
std::string EscapeMarkup(std::string_view text) {
    return fmt::format("<noparse>{}{}", ReplaceAll(text, kEndOfVerbatim, "<</noparse><noparse>/noparse>"),
                       kEndOfVerbatim);
}

StyledText ParseMarkup(std::string_view markup, const TextStyle& base) {
    MarkupParser parser(base);
    parser.ReadMarkup(markup.substr(0, kMaxSourceBytes));
    return parser.Take();
}

StyledText ParsePlainText(std::string_view text, const TextStyle& base) {
    MarkupParser parser(base);
    parser.ReadPlain(text.substr(0, kMaxSourceBytes));
    return parser.Take();
}

}  // namespace vmag
