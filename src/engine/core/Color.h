#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vmag {

// Red, green, blue and straight alpha in 0..1; white by default. Content writes "#rrggbb", "#rrggbbaa" or a list.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // Reads "#rgb", "#rgba", "#rrggbb" and "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBBAA".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace vmag
