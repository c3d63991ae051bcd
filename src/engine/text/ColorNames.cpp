/*
 * Turns text into a color by looking it up in a table of names, then falling back to hex.
 */
#include "engine/text/ColorNames.h"

#include "engine/core/Strings.h"

namespace vmag {

std::optional<Color> ParseColor(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"aqua", "#00ffff"},   {"black", "#000000"},    {"blue", "#0000ff"},    {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},   {"darkblue", "#00008b"}, {"fuchsia", "#ff00ff"}, {"gold", "#ffd700"},
        {"gray", "#808080"},   {"green", "#008000"},    {"grey", "#808080"},    {"lightblue", "#add8e6"},
        {"lime", "#00ff00"},   {"magenta", "#ff00ff"},  {"maroon", "#800000"},  {"navy", "#000080"},
        {"olive", "#808000"},  {"orange", "#ffa500"},   {"purple", "#800080"},  {"red", "#ff0000"},
        {"silver", "#c0c0c0"}, {"teal", "#008080"},     {"white", "#ffffff"},   {"yellow", "#ffff00"}};
    // The table is in lower case, so "Red" has to become "red" to give #ff0000.
    const std::string lowered = ToLower(text);
    for (const auto& [name, hex] : kNames) {
        if (name == lowered) return Color::FromHex(hex);
    }
    // Text that is no known name, empty text included, goes to FromHex with its case unchanged.
    return Color::FromHex(text);
}

}  // namespace vmag
