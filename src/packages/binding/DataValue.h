#pragma once

#include "engine/core/Event.h"
#include "packages/binding/DataVariant.h"

namespace vmag {

// One observable value.
class IDataValue {
public:
    Event<DataVariant> ValueChanged;

    virtual ~IDataValue() = default;
    virtual DataVariant GetValue() const = 0;
    void OnValueChanged(const DataVariant& newValue) const { ValueChanged.Raise(newValue); }
};

// An observable value of any type that a DataVariant can hold.
template <class T>
class DataValue : public IDataValue {
public:
    // Raises ValueChanged also when the value stays the same.
    void SetValue(T value) {
        m_value = std::move(value);
        OnValueChanged(m_value);
    }
    DataVariant GetValue() const override { return m_value; }
    const T& GetTypedValue() const { return m_value; }
    std::string ToString() const { return GetValue().ToString(); }

private:
    T m_value{};
};

}  // namespace vmag
