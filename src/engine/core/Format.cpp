#include "engine/core/Format.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Strings.h"

namespace vmag {
namespace {

constexpr size_t kNowhere = std::string_view::npos;
constexpr int kMostDigits = 15;

struct NumberStyle {
    int wholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
    std::string_view prefix;
    std::string_view suffix;
};

[[noreturn]] void Reject(std::string_view format) {
    throw std::invalid_argument(fmt::format("bad format \"{}\"", format));
}

std::optional<NumberStyle> LetterStyle(std::string_view pattern) {
    const auto count = ParseInteger(pattern.substr(1));
    if (!std::isalpha(static_cast<unsigned char>(pattern[0])) || (pattern.size() > 1 && !count)) return {};
    const int digits = static_cast<int>(Clamp(count.value_or(2), 0, kMostDigits));
    switch (std::toupper(pattern[0])) {
        case 'F': return NumberStyle{1, digits, digits};
        case 'N': return NumberStyle{1, digits, digits, true};
        case 'P': return NumberStyle{1, digits, digits, true, "", "%"};
        case 'D': return NumberStyle{count ? std::max(digits, 1) : 1};
        default: Reject(pattern);
    }
}

NumberStyle PlaceholderStyle(std::string_view pattern) {
    const size_t first = pattern.find_first_of("0#.");
    const size_t last = pattern.find_last_of("0#");
    if (last == kNowhere) Reject(pattern);

    NumberStyle style{.wholeDigits = 0, .prefix = pattern.substr(0, first), .suffix = pattern.substr(last + 1)};
    bool inDecimals = false;
    for (const char c : pattern.substr(first, last + 1 - first)) {
        if (c == '.') inDecimals = true;
        if (c == ',') style.grouped = true;
        if (c == '0' && !inDecimals) ++style.wholeDigits;
        if ((c == '0' || c == '#') && inDecimals && style.mostDecimals < kMostDigits) ++style.mostDecimals;
        if (c == '0' && inDecimals) style.leastDecimals = style.mostDecimals;
    }
    return style;
}

std::string Write(long double number, std::string_view pattern) {
    const auto lettered = LetterStyle(pattern);
    const NumberStyle style = lettered ? *lettered : PlaceholderStyle(pattern);
    if (Contains(style.prefix, "%") || Contains(style.suffix, "%")) number *= 100;

    const long double units = std::round(std::abs(number) * std::pow(10.0L, style.mostDecimals));
    std::string whole = units == 0 ? "" : fmt::format("{:.0f}", units);
    const size_t width = style.wholeDigits + style.mostDecimals;
    if (whole.size() < width) whole.insert(0, width - whole.size(), '0');

    std::string decimals = whole.substr(whole.size() - style.mostDecimals);
    whole.resize(whole.size() - decimals.size());
    while (std::ssize(decimals) > style.leastDecimals && decimals.back() == '0') decimals.pop_back();
    for (auto at = std::ssize(whole) - 3; style.grouped && at > 0; at -= 3) whole.insert(at, ",");

    return fmt::format("{}{}{}{}{}{}", number < 0 && units != 0 ? "-" : "", style.prefix, whole,
                       decimals.empty() ? "" : ".", decimals, style.suffix);
}

std::string Write(const Value& value, std::string_view pattern) {
    if (pattern.empty()) return ToText(value);
    if (const auto* integer = std::get_if<int64_t>(&value)) return Write(static_cast<long double>(*integer), pattern);
    if (const auto* number = std::get_if<double>(&value)) return FormatNumber(*number, pattern);
    if (const auto* number = std::get_if<float>(&value)) return FormatNumber(*number, pattern);
    return ToText(value);
}

}  // namespace

std::string FormatNumber(double number, std::string_view pattern) {
    return pattern.empty() || !std::isfinite(number) ? ToText(number)
                                                     : Write(static_cast<long double>(number), pattern);
}

std::string FormatValues(std::string_view format, std::span<const Value> values) {
    return FillPlaceholders(format, static_cast<int>(values.size()),
                            [values](int index, std::string_view pattern) { return Write(values[index], pattern); });
}

std::string FillPlaceholders(std::string_view format, int count,
                             const std::function<std::string(int index, std::string_view pattern)>& write) {
    std::string result;
    for (size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c != '{' && c != '}') {
            result += c;
        } else if (at + 1 < format.size() && format[at + 1] == c) {
            result += format[at++];
        } else {
            const size_t end = format.find('}', at + 1);
            if (c == '}' || end == kNowhere) Reject(format);
            const std::string_view item = format.substr(at + 1, end - at - 1);
            const size_t colon = item.find(':');
            const int64_t index = ParseInteger(item.substr(0, colon)).value_or(-1);
            if (index < 0 || index >= count) Reject(format);
            result += write(static_cast<int>(index), colon == kNowhere ? "" : item.substr(colon + 1));
            at = end;
        }
    }
    return result;
}

}  // namespace vmag
