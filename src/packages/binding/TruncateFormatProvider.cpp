/*
 * Writes one value by its specifier, cutting floats and doubles off itself under T and passing the
 * rest to the engine's Format.
 */
#include "packages/binding/TruncateFormatProvider.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "engine/core/Format.h"

namespace vmag {
namespace {

std::invalid_argument FormatError(std::string_view format) {
    return std::invalid_argument(fmt::format("The format of '{0}' is invalid.", format));
}

}  // namespace

std::string TruncateFormatProvider::Format(std::string_view format, const DataVariant& arg) {
    if (!format.starts_with('T') || !(arg.As<float>() || arg.As<double>())) return HandleOtherFormats(format, arg);

    const auto decimals = ParseInteger(format.substr(1));
    if (!decimals) throw FormatError(format);
    // A double has no further digits to cut, and a larger scale could overflow.
    constexpr int kMostDecimals = 22;
    // A negative count is treated as 0. With T2, 3.149 is scaled to 314.9, cut to 314 and divided
    // back to 3.14; cutting goes toward zero, so -3.149 gives -3.14.
    const double scale = std::pow(10.0, static_cast<double>(Clamp(*decimals, 0, kMostDecimals)));
    const double number = arg.As<float>() ? *arg.As<float>() : *arg.As<double>();
    return ToText(std::trunc(number * scale) / scale + 0.0);  // adding zero turns -0 into 0
}

std::string TruncateFormatProvider::HandleOtherFormats(std::string_view format, const DataVariant& arg) {
    // Values other than numbers ignore the specifier.
    if (format.empty() || !arg.IsNumber()) return arg.ToString();
    try {
        // Doubled braces stand for literal ones, so .2f becomes {0:.2f}.
        return vmag::Format(fmt::format("{{0:{}}}", format), arg.ToValue());
    } catch (const std::invalid_argument&) {
        // Names the specifier in the new error and keeps the original nested inside it.
        std::throw_with_nested(FormatError(format));
    }
}

}  // namespace vmag
