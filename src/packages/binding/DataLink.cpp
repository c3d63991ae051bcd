/*
 * Ties a binding component to a source's value by subscriptions made under its owner, which is how
 * Release can end them.
 */
#include "packages/binding/DataLink.h"

namespace vmag {

bool DataLink::Follow(const std::shared_ptr<IDataSource>& source, std::string_view name,
                      std::function<void(const DataVariant&)> onChanged) {
    IDataValue* value = source ? source->GetDataValue(name) : nullptr;
    if (!value) return false;
    // Points at the value but counts references on the source, because the value has no owner of
    // its own.
    m_value = std::shared_ptr<IDataValue>(source, value);
    value->ValueChanged.Subscribe(m_owner, std::move(onChanged));
    return true;
}

std::shared_ptr<IDataSource> DataLink::FindOrAwait(const std::string& shortName, std::function<void()> retry) {
    auto source = IDataSource::GetDataSource(shortName);
    if (source) return source;
    IDataSource::OnDataSourceAdded.Subscribe(m_owner, [this, retry = std::move(retry)] {
        // Must precede the retry, which may call FindOrAwait and subscribe again; unsubscribing
        // afterwards would end that new wait.
        IDataSource::OnDataSourceAdded.Unsubscribe(m_owner);
        retry();
    });
    return nullptr;
}

void DataLink::Release() {
    if (m_value) m_value->ValueChanged.Unsubscribe(m_owner);
    m_value = nullptr;
    IDataSource::OnDataSourceAdded.Unsubscribe(m_owner);
}

}  // namespace vmag
