#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Color.h"

namespace vmag {

// Reads a colour as HTML writes it: "#" and 3, 4, 6 or 8 hexadecimal digits, or a basic name such as "red".
std::optional<Color> ParseColor(std::string_view text);

}  // namespace vmag
