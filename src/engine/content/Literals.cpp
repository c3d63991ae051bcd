/*
 * Reads YAML nodes as plain values where no field type guides the reading, widens short forms of a
 * pose, and words the error for a value that does not fit.
 */
#include "engine/content/Literals.h"

#include <fmt/core.h>

#include "engine/content/Yaml.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"

namespace vmag {

Value Literal(const Node& node) {
    // Stays text even if it looks like a number.
    if (node.IsScalar()) return node.text;
    if (!node.IsList() || node.items.size() < 2 || node.items.size() > 4) return {};
    Vec4 numbers;
    // [1, 2, 3] becomes a Vec3, while one item that is no number makes the whole list an empty
    // value.
    for (int i = 0; i < Count(node.items); ++i) {
        if (!Convert(node.items[i].text, numbers[i])) return {};
    }
    return node.items.size() == 2   ? Value(Vec2(numbers))
           : node.items.size() == 3 ? Value(Vec3(numbers))
                                    : Value(numbers);
}

Value WidenPose(std::string_view key, const Value& value) {
    float number = 0;
    // A scale of 2 becomes (2, 2, 2), a rotation of 90 becomes (0, 0, 90), and a scale of (2, 3)
    // becomes (2, 3, 1).
    if (key == "scale" && Convert(value, number)) return Vec3(number);
    if (key == "rotation" && Convert(value, number)) return Vec3(0, 0, number);
    if (const auto* flat = std::get_if<Vec2>(&value); flat && key == "scale") return Vec3(*flat, 1);
    return value;
}

// Does not return: it throws a message such as: side: expected one of left, right, not "up".
void Expected(const TypeInfo& type, const Node& node) {
    std::vector<std::string> names;
    for (const auto& enumerator : type.enumerators) names.push_back(enumerator.first);
    const std::string wanted = names.empty() ? type.name : "one of " + Join(names, ", ");
    throw ContentError(node, fmt::format("{}expected {}{}", node.key.empty() ? "" : node.key + ": ", wanted,
                                         node.IsScalar() ? ", not \"" + node.text + "\"" : ""));
}

}  // namespace vmag
