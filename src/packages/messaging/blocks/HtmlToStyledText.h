#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vmag {

struct HtmlNode;

// Turns the few HTML elements that posts may use into the markup that labels read, and lets that markup's own tags
// pass. Any other element leaves only its content. White space stays as it was written.
std::string ConvertHtmlToStyledText(const HtmlNode& node);

// The properties of a `style` attribute with their values, in order and in lower case. Of two alike, the later counts.
std::vector<std::pair<std::string, std::string>> ParseStyleAttribute(const HtmlNode& node);
// "#rrggbb" for "rgb(r, g, b)", a hexadecimal colour or a colour's name; anything else only in lower case.
std::string ParseRGB(const std::string& text);

}  // namespace vmag
