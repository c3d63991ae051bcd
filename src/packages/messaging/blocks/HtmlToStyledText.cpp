/*
 * Converts an HtmlNode tree from the leaves up: a node's text and converted children are joined
 * first, then its name decides what goes around them. The markup's own tags pass, some HTML
 * elements are renamed, and p and span get their inline styles through ParseStyleAttribute and
 * ApplyStyle. Colours from styles and font elements both go through ParseRGB.
 */
#include "packages/messaging/blocks/HtmlToStyledText.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/text/ColorNames.h"
#include "packages/messaging/blocks/HtmlNode.h"

namespace vmag {
namespace {

constexpr std::string_view kStyledTagsExact[] = {"i",    "b",    "lowercase", "uppercase", "smallcaps", "br", "nobr",
                                                 "page", "mark", "s",         "u",         "sup",       "sub"};
constexpr std::string_view kStyledTagsStartsWith[] = {
    "align=",  "color=",  "alpha=", "cspace=", "font=",  "indent=", "line-height=", "link=",    "margin=", "mark=",
    "mspace=", "noparse", "pos=",   "size=",   "space=", "sprite",  "style=",       "voffset=", "width="};
// The HTML elements that are one tag of the markup under another name.
constexpr std::pair<std::string_view, std::string_view> kHtmlTags[] = {
    {"strong", "b"}, {"em", "i"}, {"h1", "size=200%"}, {"h2", "size=160%"}, {"h3", "size=130%"}};

std::string Wrap(std::string_view tag, const std::string& inner) {
    // The closing tag keeps only what stands before the equals sign, so size=200% is closed by
    // size. Without one, find gives npos and substr keeps the whole name.
    return fmt::format("<{}>{}</{}>", tag, inner, tag.substr(0, tag.find('=')));
}

bool IsStyledTag(std::string_view name) {
    return std::ranges::count(kStyledTagsExact, name) > 0 ||
           std::ranges::any_of(kStyledTagsStartsWith, [&](std::string_view start) { return name.starts_with(start); });
}

// The first property ends up innermost.
std::string ApplyStyle(const HtmlNode& node, std::string inner) {
    // Each pass wraps the result of the last, so color followed by text-align puts the align tag
    // outside the colour.
    for (const auto& [property, value] : ParseStyleAttribute(node)) {
        if (property == "color") inner = Wrap("color=" + value, inner);
        if (property == "text-align" && node.name == "p") inner = Wrap("align=" + value, inner);
    }
    return inner;
}

std::optional<Color> ParseRgbFunction(const std::string& text) {
    const size_t start = text.find("rgb(");
    unsigned r = 0, g = 0, b = 0;
    char end = 0;
    // All four conversions must succeed, the closing bracket included. A number takes at most
    // three digits, so 1000 fails where the comma is due, while %u skips the spaces in rgb(1, 2,
    // 3).
    if (start == text.npos || std::sscanf(&text[start], "rgb(%3u,%3u,%3u%c", &r, &g, &b, &end) != 4 || end != ')') {
        return std::nullopt;
    }
    const auto channel = [](unsigned value) { return static_cast<float>(std::min(value, 255u)) / 255; };
    return Color{channel(r), channel(g), channel(b)};
}

}  // namespace

std::string ConvertHtmlToStyledText(const HtmlNode& node) {
    std::string inner = node.text;
    for (const HtmlNode& child : node.children) inner += ConvertHtmlToStyledText(child);

    const std::string& name = node.name;
    // Tested before IsStyledTag, whose list holds br too and would lead to a closing tag.
    if (name == "br") return "<br>";
    if (IsStyledTag(name)) return Wrap(name, inner);
    for (const auto& [element, tag] : kHtmlTags) {
        if (name == element) return Wrap(tag, inner);
    }
    if (name == "li") return "* " + inner;
    if (name == "p") return ApplyStyle(node, inner) + "\n";
    if (name == "span") return ApplyStyle(node, inner);
    if (name == "font" && node.Attribute("color")) return Wrap("color=" + ParseRGB(*node.Attribute("color")), inner);
    return inner;
}

std::vector<std::pair<std::string, std::string>> ParseStyleAttribute(const HtmlNode& node) {
    std::vector<std::pair<std::string, std::string>> properties;
    const std::string* style = node.Attribute("style");
    if (!style) return properties;

    for (const std::string& piece : Split(*style, ';')) {
        if (Trim(piece).empty()) continue;
        // A value with a colon of its own, such as a web address, gives more than two parts; only
        // that piece is dropped.
        const std::vector<std::string> parts = Split(ToLower(piece), ':');
        if (parts.size() != 2) {
            Log::Warning("[ZRK+] Incorrect text styling: {} OF <{} style=\"{}\">", Trim(piece), node.name, *style);
            continue;
        }
        const std::string property(Trim(parts[0]));
        const std::string value(Trim(parts[1]));
        // The later value also takes the later place: color, text-align, color leaves text-align
        // first, so ApplyStyle puts the colour outermost.
        std::erase_if(properties, [&](const auto& earlier) { return earlier.first == property; });
        properties.emplace_back(property, property == "color" ? ParseRGB(value) : value);
    }
    return properties;
}

std::string ParseRGB(const std::string& text) {
    std::optional<Color> color = ParseRgbFunction(text);
    if (!color) color = ParseColor(text);
    return ToLower(color ? color->ToHex().substr(0, std::string_view("#rrggbb").size()) : text);
}

}  // namespace vmag
