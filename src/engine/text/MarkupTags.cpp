/*
 * Holds the table of known tags and the functions that apply them to a TextStyle. FindMarkupTag
 * hands the parser an entry, whose function writes the value into the style and returns whether
 * the tag is accepted; on false the parser shows an opening tag as written. A function may change
 * the style before it refuses, so an untried value must be applied to a copy. The parser hands
 * names and values over in lower case, so the names here have to be lower case too.
 */
#include "engine/text/MarkupTags.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/text/ColorNames.h"
#include "engine/text/FontLibrary.h"

namespace vmag {
namespace {

constexpr float kMaxUnits = 2000;
constexpr float kMaxEms = 20;
constexpr float kMaxFraction = 10;
constexpr float kIndexScale = 0.6f;
constexpr Color kDefaultMark{1, 1, 0, 0.3f};

std::optional<TextLength> ParseLength(std::string_view text) {
    // from_chars takes a minus sign but no plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);
    float number = 0;
    const char* end = text.data() + text.size();
    // The fixed format reads no exponents, so "1e3" stops after the 1 and fails on the unit "e3".
    // Infinity and NaN do parse, and the finite check turns them away before the clamps.
    const auto [rest, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
    if (error != std::errc() || !std::isfinite(number)) return {};

    const std::string_view unit(rest, end);
    // Numbers out of range are cut, not refused: "5000" becomes 2000 units, "-30em" becomes -20
    // ems, and "150%" becomes the fraction 1.5.
    if (unit.empty() || unit == "px") return TextLength{.units = std::clamp(number, -kMaxUnits, kMaxUnits)};
    if (unit == "em") return TextLength{.ems = std::clamp(number, -kMaxEms, kMaxEms)};
    if (unit == "%") return TextLength{.fraction = std::clamp(number / 100, -kMaxFraction, kMaxFraction)};
    return {};
}

template <auto Member>
bool SetLength(TextStyle& style, std::string_view value) {
    const std::optional<TextLength> length = ParseLength(value);
    if (length) style.*Member = *length;
    return length.has_value();
}

template <auto Member, auto Value>
bool Set(TextStyle& style, std::string_view value) {
    style.*Member = Value;
    // These tags take no value, so one that is given makes the tag invalid.
    return value.empty();
}

// A signed size is added to the component's.
bool SetSize(TextStyle& style, std::string_view value) {
    if (!SetLength<&TextStyle::size>(style, value)) return false;
    // "-10" is read as -10 units, and the added em makes it the component's size less 10. A plain
    // "10" has no em part and replaces the size.
    if (value.starts_with('+') || value.starts_with('-')) style.size.ems += 1;
    return true;
}

bool SetColor(TextStyle& style, std::string_view value) {
    style.color = ParseColor(value);
    return style.color.has_value();
}

bool SetMark(TextStyle& style, std::string_view value) {
    style.mark = value.empty() ? kDefaultMark : ParseColor(value);
    return style.mark.has_value();
}

bool SetAlpha(TextStyle& style, std::string_view value) {
    unsigned alpha = 0;
    if (value.size() != 3 || value[0] != '#') return false;
    // Both digits must be read: "#8g" stops after the 8 and is refused, while "#80" gives 128/255,
    // about 0.5.
    if (std::from_chars(value.data() + 1, value.data() + 3, alpha, 16).ptr != value.data() + 3) return false;
    style.alpha = static_cast<float>(alpha) / 255;
    return true;
}

bool SetAlign(TextStyle& style, std::string_view value) {
    constexpr std::pair<std::string_view, TextAlign> kNames[] = {
        {"left", TextAlign::Left},         {"center", TextAlign::Center},       {"right", TextAlign::Right},
        {"justify", TextAlign::Justified}, {"justified", TextAlign::Justified}, {"flush", TextAlign::Justified}};
    for (const auto& [name, align] : kNames) {
        if (name == value) style.align = align;
    }
    // Posts carry any alignment that HTML allows; one we lack is better ignored than shown.
    return !value.empty();
}

bool SetFont(TextStyle& style, std::string_view value) {
    // An unknown family leaves the font as it was, and the tag is still accepted. Font names
    // survive the parser's lower case because HasFamily ignores case.
    if (std::string family(value); FontLibrary::Shared().HasFamily(family)) style.font = std::move(family);
    return !value.empty();
}

template <int RiseInHundredths>
bool SetIndex(TextStyle& style, std::string_view value) {
    // The rise uses the scale from before this tag, so nested indices move by ever smaller steps.
    // One "sup" rises 0.36 em at scale 0.6, and a second adds 0.6 * 0.36 = 0.216 em and leaves
    // scale 0.36.
    style.rise.ems += style.scale * RiseInHundredths / 100;
    style.scale *= kIndexScale;
    return value.empty();
}

bool SetNamedStyle(TextStyle& style, std::string_view value) {
    constexpr std::pair<std::string_view, float> kHeadings[] = {{"h1", 2.0f}, {"h2", 1.6f}, {"h3", 1.3f}};
    for (const auto& [name, size] : kHeadings) {
        if (name != value) continue;
        // This replaces the whole size, including units from an outer size tag. A name not in the
        // list changes nothing but is accepted.
        style.size = {.ems = size};
        style.bold = true;
    }
    return !value.empty();
}

bool SetSprite(TextStyle& style, std::string_view value) {
    style.sprite = value;
    return true;
}

// A link only marks a stretch of text; it has no look of its own.
bool SetLink(TextStyle&, std::string_view value) {
    return !value.empty();
}

// Object entries put a single character into the text and are not kept open, while the others last
// until they are closed.
constexpr MarkupTag kTags[] = {
    {"b", Set<&TextStyle::bold, true>},
    {"i", Set<&TextStyle::italic, true>},
    {"u", Set<&TextStyle::underline, true>},
    {"s", Set<&TextStyle::strikethrough, true>},
    {"nobr", Set<&TextStyle::noBreak, true>},
    {"lowercase", Set<&TextStyle::letterCase, LetterCase::Lower>},
    {"uppercase", Set<&TextStyle::letterCase, LetterCase::Upper>},
    {"smallcaps", Set<&TextStyle::letterCase, LetterCase::SmallCaps>},
    {"sup", SetIndex<36>},
    {"sub", SetIndex<-14>},
    {"size", SetSize},
    {"color", SetColor},
    {"alpha", SetAlpha},
    {"mark", SetMark},
    {"align", SetAlign},
    {"font", SetFont},
    {"style", SetNamedStyle},
    {"link", SetLink},
    {"voffset", SetLength<&TextStyle::rise>},
    {"cspace", SetLength<&TextStyle::spacing>},
    {"mspace", SetLength<&TextStyle::monospace>},
    {"line-height", SetLength<&TextStyle::lineHeight>},
    {"indent", SetLength<&TextStyle::indent>},
    {"margin", SetLength<&TextStyle::margin>},
    {"width", SetLength<&TextStyle::width>},
    {"space", SetLength<&TextStyle::gap>, MarkupTag::Kind::Object},
    {"pos", SetLength<&TextStyle::position>, MarkupTag::Kind::Object},
    {"sprite", SetSprite, MarkupTag::Kind::Object},
};

}  // namespace

const MarkupTag* FindMarkupTag(std::string_view name) {
    // The result points into the constant table, so it stays valid and the same name gives the
    // same address, which the parser uses to pair closing tags with open ones.
    const MarkupTag* tag = std::ranges::find(kTags, name, &MarkupTag::name);
    return tag == std::end(kTags) ? nullptr : tag;
}

}  // namespace vmag
