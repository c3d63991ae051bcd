/*
 * Implements the value that passes from sources to bindings: its type, its text, its engine form
 * and its comparison. Most answers depend on which alternative is held. Enumerations share the
 * single alternative DataEnum and are therefore handled before the general visit where their own
 * type matters.
 */
#include "packages/binding/DataVariant.h"

#include "engine/core/Lists.h"
#include "packages/binding/DataSource.h"

namespace vmag {
namespace {

// True for bools, numbers and strings, the alternatives that stand for their own engine type.
template <class T>
constexpr bool kIsSimple = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

}  // namespace

DataArray::DataArray(std::vector<DataVariant> elements)
    : m_elements(std::make_shared<const std::vector<DataVariant>>(std::move(elements))) {}

int DataArray::Length() const {
    return m_elements ? Count(*m_elements) : 0;
}

std::shared_ptr<IDataSource> DataArray::SourceAt(int index) const {
    // Length is 0 when there is no list, so this test also keeps the next line from dereferencing
    // a null m_elements.
    if (index < 0 || index >= Length()) return nullptr;
    const auto* source = (*m_elements)[index].As<std::shared_ptr<IDataSource>>();
    return source ? *source : nullptr;
}

bool DataVariant::IsEmpty() const {
    const auto* source = As<std::shared_ptr<IDataSource>>();
    // A null source counts as empty too, even though the variant holds that alternative.
    return source ? !*source : As<std::monostate>() != nullptr;
}

DataArray DataVariant::Array() const {
    return As<DataArray>() ? *As<DataArray>() : DataArray();
}

bool DataVariant::IsOfType(const TypeInfo& type) const {
    // The enumeration's own TypeInfo decides, so a DataEnum does not pass as an int.
    if (const auto* enumerator = As<DataEnum>()) return enumerator->type == &type;
    return std::visit(
        [&]<class T>(const T&) {
            if constexpr (kIsSimple<T>) return &TypeOf<T>() == &type;
            return false;
        },
        m_value);
}

std::string DataVariant::ToString() const {
    if (const auto* enumerator = As<DataEnum>()) {
        // A number that has no enumerator name falls through and is written as a number.
        const std::string_view name = enumerator->type->EnumeratorName(enumerator->value);
        if (!name.empty()) return std::string(name);
    }
    if (const auto* source = As<std::shared_ptr<IDataSource>>(); source && *source) return (*source)->ClassName();
    return As<DataArray>() ? "DataArray" : ToText(ToValue());
}

Value DataVariant::ToValue() const {
    if (const auto* enumerator = As<DataEnum>()) return int64_t{enumerator->value};
    return std::visit(
        []<class T>(const T& value) -> Value {
            if constexpr (kIsSimple<T>) return value;
            return {};
        },
        m_value);
}

std::partial_ordering DataVariant::CompareTo(const DataVariant& other) const {
    return std::visit(
        [&]<class T>(const T& value) -> std::partial_ordering {
            // Bools are arithmetic as well, with false before true. The types must match exactly:
            // int 3 against float 4 is unordered, and so is a NaN against anything.
            if constexpr (std::is_arithmetic_v<T>) {
                if (const T* otherValue = other.As<T>()) return value <=> *otherValue;
            }
            return std::partial_ordering::unordered;
        },
        m_value);
}

}  // namespace vmag
