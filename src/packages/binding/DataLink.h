#pragma once

#include <functional>

#include "packages/binding/DataSource.h"

namespace vmag {

// A binding component's hold on one value of a source, or its wait for that source to appear.
class DataLink {
public:
    explicit DataLink(const Entity& owner) : m_owner(&owner) {}

    explicit operator bool() const { return m_value != nullptr; }
    // Empty while there is no value.
    DataVariant GetValue() const { return m_value ? m_value->GetValue() : DataVariant(); }

    // Has `onChanged` hear every change of the named value; false without a source or without such a value.
    bool Follow(const std::shared_ptr<IDataSource>& source, std::string_view name,
                std::function<void(const DataVariant&)> onChanged);
    // Looks a source up in the registry. When it is not there, `retry` runs once the next source has been added.
    std::shared_ptr<IDataSource> FindOrAwait(const std::string& shortName, std::function<void()> retry);
    // Ends both.
    void Release();

private:
    const Entity* m_owner;
    // Shares ownership of the source, which an array may drop at any time.
    std::shared_ptr<IDataValue> m_value;
};

}  // namespace vmag
