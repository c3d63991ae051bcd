#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace vmag {

// Writes a number by a pattern, with halves rounded away from zero: a letter and a count of digits (F2 fixed, N0 with
// thousands, D3 padded, P0 percent), or placeholders such as "00", "0.##", "#,0" and "0%". Throws on an unknown letter.
std::string FormatNumber(double number, std::string_view pattern);

// Fills the "{0}" and "{1:00}" of a text that content supplies; "{{" and "}}" are braces. Throws on a malformed text.
// Texts written in code use fmt::format.
std::string FormatValues(std::string_view format, std::span<const Value> values);
// The same with `write` making the text of each placeholder from its index and its pattern.
std::string FillPlaceholders(std::string_view format, int count,
                             const std::function<std::string(int index, std::string_view pattern)>& write);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const Value values[] = {Value(args)...};
    return FormatValues(format, values);
}

}  // namespace vmag
