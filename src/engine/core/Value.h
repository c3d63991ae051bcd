#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vmag {

// A simple value of any described type, on its way to or from a field or an operation. Enumerations travel as integers.
using Value =
    std::variant<std::monostate, bool, int64_t, float, double, std::string, Vec2, Vec3, Vec4, Color, Ref<Entity>>;

// Each takes a value of its own kind, of a kind that converts to it, or a text that spells one.
// Otherwise it returns false and leaves `out` alone.
bool Convert(const Value& value, bool& out);
bool Convert(const Value& value, int& out);
bool Convert(const Value& value, int64_t& out);
bool Convert(const Value& value, float& out);
bool Convert(const Value& value, double& out);
bool Convert(const Value& value, std::string& out);
bool Convert(const Value& value, Vec2& out);
bool Convert(const Value& value, Vec3& out);
bool Convert(const Value& value, Vec4& out);
bool Convert(const Value& value, Color& out);

std::string ToText(const Value& value);

// The whole text as a number, spaces around it aside.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

}  // namespace vmag
