#pragma once

#include <compare>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Type.h"

namespace vmag {

class DataVariant;
class IDataSource;

// A value of any enumeration.
struct DataEnum {
    const TypeInfo* type;
    int value;

    bool operator==(const DataEnum&) const = default;
};

// An unchanging list of variants. Copies share it, and only they are equal to it.
class DataArray {
public:
    DataArray() = default;
    explicit DataArray(std::vector<DataVariant> elements);

    int Length() const;
    // Null outside the array and for an element that is no source.
    std::shared_ptr<IDataSource> SourceAt(int index) const;

    bool operator==(const DataArray&) const = default;

private:
    std::shared_ptr<const std::vector<DataVariant>> m_elements;
};

// The dynamically typed value that travels from a source to its bindings.
class DataVariant {
    using Storage = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, DataEnum, DataArray,
                                 std::shared_ptr<IDataSource>>;

public:
    DataVariant() = default;
    template <class T>
    requires std::is_constructible_v<Storage, T> DataVariant(T value) : m_value(std::move(value)) {}
    template <class T>
    requires std::is_enum_v<T> &&(!std::is_constructible_v<Storage, T>)DataVariant(T value)
        : m_value(DataEnum{&TypeOf<T>(), static_cast<int>(value)}) {}

    bool IsEmpty() const;
    bool IsNumber() const { return As<int>() || As<int64_t>() || As<float>() || As<double>(); }
    // Null unless it holds a T.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&m_value);
    }
    // An empty array unless it holds one.
    DataArray Array() const;
    // Whether a member of that type takes it as it is.
    bool IsOfType(const TypeInfo& type) const;

    std::string ToString() const;
    // The engine's form, for writing into a member; empty for arrays and sources.
    Value ToValue() const;

    bool operator==(const DataVariant&) const = default;
    // Unordered unless both are numbers of one type.
    std::partial_ordering CompareTo(const DataVariant& other) const;

private:
    Storage m_value;
};

}  // namespace vmag
