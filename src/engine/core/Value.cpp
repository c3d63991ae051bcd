#include "engine/core/Value.h"

#include <fmt/format.h>

#include <charconv>
#include <utility>

#include "engine/core/Strings.h"

namespace vmag {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return number;
}

template <class T, class From>
bool Take(const std::optional<From>& from, T& out) {
    if (from) out = static_cast<T>(*from);
    return from.has_value();
}

template <class From, class T>
bool TakeIf(const Value& value, T& out) {
    const From* from = std::get_if<From>(&value);
    if (from) out = static_cast<T>(*from);
    return from != nullptr;
}

struct Spelling {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(Vec2 v) const { return fmt::format("({}, {})", v.x, v.y); }
    std::string operator()(Vec3 v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
    std::string operator()(Vec4 v) const { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }
    std::string operator()(Color color) const { return color.ToHex(); }
    std::string operator()(Ref<Entity> entity) const { return entity ? entity->LogName() : "none"; }
    std::string operator()(auto number) const { return fmt::format("{}", number); }
};

}  // namespace

std::optional<int64_t> ParseInteger(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    const auto number = Parse<double>(text);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

bool Convert(const Value& value, bool& out) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return TakeIf<bool>(value, out) || TakeIf<int64_t>(value, out) || TakeIf<float>(value, out);
    if (*text != "true" && *text != "false") return false;
    out = *text == "true";
    return true;
}

bool Convert(const Value& value, int64_t& out) {
    if (const auto* text = std::get_if<std::string>(&value)) return Take(ParseInteger(*text), out);
    if (TakeIf<int64_t>(value, out) || TakeIf<bool>(value, out)) return true;
    double number = 0;
    if (!Convert(value, number) || !(std::abs(number) < 9e18)) return false;
    out = static_cast<int64_t>(std::nearbyint(number));
    return true;
}

bool Convert(const Value& value, int& out) {
    int64_t wide = 0;
    if (!Convert(value, wide) || !std::in_range<int>(wide)) return false;
    out = static_cast<int>(wide);
    return true;
}

bool Convert(const Value& value, double& out) {
    if (const auto* text = std::get_if<std::string>(&value)) return Take(ParseNumber(*text), out);
    return TakeIf<float>(value, out) || TakeIf<double>(value, out) || TakeIf<int64_t>(value, out);
}

bool Convert(const Value& value, float& out) {
    double wide = 0;
    if (!Convert(value, wide)) return false;
    out = static_cast<float>(wide);
    return true;
}

bool Convert(const Value& value, std::string& out) {
    if (std::holds_alternative<std::monostate>(value)) return false;
    out = ToText(value);
    return true;
}

bool Convert(const Value& value, Vec2& out) {
    return TakeIf<Vec2>(value, out) || TakeIf<Vec3>(value, out);
}

bool Convert(const Value& value, Vec3& out) {
    const auto* flat = std::get_if<Vec2>(&value);
    if (!flat) return TakeIf<Vec3>(value, out);
    out = Vec3(*flat, 0);
    return true;
}

bool Convert(const Value& value, Vec4& out) {
    return TakeIf<Vec4>(value, out);
}

bool Convert(const Value& value, Color& out) {
    if (const auto* text = std::get_if<std::string>(&value)) return Take(Color::FromHex(*text), out);
    if (const auto* v = std::get_if<Vec3>(&value)) return Convert(Color{v->x, v->y, v->z}, out);
    if (const auto* v = std::get_if<Vec4>(&value)) return Convert(Color{v->x, v->y, v->z, v->w}, out);
    return TakeIf<Color>(value, out);
}

std::string ToText(const Value& value) {
    return std::visit(Spelling(), value);
}

}  // namespace vmag
