#pragma once

#include "engine/core/Node.h"
#include "engine/core/TypeInfo.h"

// How simple values are written in content.
namespace vmag {

// A text as it stands, or a short list of numbers as a vector.
Value Literal(const Node& node);
// One number scales evenly or turns about z, and a scale without z leaves that at 1.
Value WidenPose(std::string_view key, const Value& value);
// Throws the ContentError for a node that does not spell a value of the type.
[[noreturn]] void Expected(const TypeInfo& type, const Node& node);

}  // namespace vmag
