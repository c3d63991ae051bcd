#pragma once

#include <string_view>

#include "engine/text/Markup.h"

namespace vmag {

// One tag of styled text.
struct MarkupTag {
    enum class Kind {
        Span,    // styles the text up to its closing tag
        Object,  // stands for one inline object
    };

    std::string_view name;
    // False when the value is not valid.
    bool (*apply)(TextStyle& style, std::string_view value);
    Kind kind = Kind::Span;
};

// The name is in lower case. None for an unknown one.
const MarkupTag* FindMarkupTag(std::string_view name);

}  // namespace vmag
