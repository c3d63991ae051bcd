#include "engine/core/Color.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/core/Math.h"

namespace vmag {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) return {};
    text.remove_prefix(1);
    const size_t digits = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * digits && text.size() != 4 * digits) return {};

    float channels[] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        unsigned level = 0;
        if (std::from_chars(first, first + digits, level, 16).ptr != first + digits) return {};
        channels[i] = static_cast<float>(level) / (digits == 1 ? 15.f : 255.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    const auto level = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", level(r), level(g), level(b), level(a));
}

}  // namespace vmag
