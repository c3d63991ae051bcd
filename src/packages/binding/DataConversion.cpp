// The rules by which a published value becomes what a bound member takes.

#include <stdexcept>

#include "engine/core/Format.h"
#include "packages/binding/DataSource.h"
#include "packages/binding/TruncateFormatProvider.h"

namespace vmag {
namespace {

using DataSourceUtils::Operator;
using DataSourceUtils::PerformOperation;

// Each placeholder's specifier is applied to the same value: T1 writes the float 2.79 as 2.7.
std::string AsText(const DataVariant& from, std::string_view format) {
    if (format.empty()) return from.ToString();
    return FillPlaceholders(
        format, 1, [&](int, std::string_view specifier) { return TruncateFormatProvider::Format(specifier, from); });
}

// Enumerators, ints and floats are compared with compareTo: 2 under GreaterThan 1 gives true, and
// Operator::None gives true for any of them. An int64_t or a double has no rule here and yields an
// empty variant.
DataVariant AsBool(const DataVariant& from, Operator comparison, int compareTo) {
    if (const auto* enumerator = from.As<DataEnum>()) return PerformOperation(comparison, enumerator->value, compareTo);
    if (from.As<int>()) return PerformOperation(comparison, from, compareTo);
    // Both sides become doubles because CompareTo leaves different types unordered, which would
    // make each ordering test false.
    if (const auto* number = from.As<float>()) {
        return PerformOperation(comparison, double{*number}, static_cast<double>(compareTo));
    }
    // Text and arrays ignore the operator and count as true when they are not empty.
    if (const auto* text = from.As<std::string>()) return !text->empty();
    if (const auto* array = from.As<DataArray>()) return array->Length() > 0;
    return {};
}

template <class Number>
Number Parse(const std::string& text) {
    Number number{};
    if (!Convert(text, number)) throw std::invalid_argument("\"" + text + "\" is not " + TypeOf<Number>().name);
    return number;
}

DataVariant AsInt(const DataVariant& from) {
    if (const auto* enumerator = from.As<DataEnum>()) return enumerator->value;
    if (const auto* number = from.As<float>()) return TruncateToInt(*number);
    if (const auto* text = from.As<std::string>()) return Parse<int>(*text);
    // An array shown by an int member gives its length, so three elements give 3.
    if (const auto* array = from.As<DataArray>()) return array->Length();
    if (const auto* flag = from.As<bool>()) return *flag ? 1 : 0;
    return {};
}

// Enumerators and arrays end up empty here, although AsInt accepts both.
DataVariant AsFloat(const DataVariant& from) {
    if (const auto* number = from.As<int>()) return static_cast<float>(*number);
    if (const auto* text = from.As<std::string>()) return Parse<float>(*text);
    if (const auto* flag = from.As<bool>()) return *flag ? 1.f : 0.f;
    return {};
}

}  // namespace

DataVariant IDataSource::ConvertFromTo(const DataVariant& from, const TypeInfo& toType, std::string_view stringFormat,
                                       Operator comparison, int compareTo) {
    // Comes before the test for an equal type, which would return a string without applying its
    // format. An empty value becomes an empty string, not an empty variant.
    if (&toType == &TypeOf<std::string>()) return from.IsEmpty() ? std::string() : AsText(from, stringFormat);
    // A bool for a bool member leaves here, so the operator and compareTo have no effect on it.
    if (from.IsOfType(toType)) return from;
    if (&toType == &TypeOf<bool>()) return AsBool(from, comparison, compareTo);
    if (&toType == &TypeOf<int>()) return AsInt(from);
    if (&toType == &TypeOf<float>()) return AsFloat(from);
    return {};
}

}  // namespace vmag
