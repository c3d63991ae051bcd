#pragma once

#include "packages/binding/DataVariant.h"

namespace vmag {

// Writes one placeholder of a binding's format. It adds the specifier "Tn": a float cut off after n decimals.
class TruncateFormatProvider {
public:
    // Both throw on a specifier that does not suit the argument.
    static std::string Format(std::string_view format, const DataVariant& arg);
    static std::string HandleOtherFormats(std::string_view format, const DataVariant& arg);
};

}  // namespace vmag
