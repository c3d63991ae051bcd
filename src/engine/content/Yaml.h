#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace vmag {

// A mistake in content. Its text begins with the file and the line.
class ContentError : public std::runtime_error {
public:
    ContentError(const Node& where, std::string_view what);
};

// Anchors, aliases and "<<" merges are resolved. Throws a ContentError, also for a text that nests or repeats itself
// beyond reason, so it can be given one from outside. Safe from any thread.
Node ParseYaml(const std::string& text, std::string_view file);

}  // namespace vmag
