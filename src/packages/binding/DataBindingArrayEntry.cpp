/*
 * Binds an entry to one element of a published array and refreshes what lies below it.
 * UpdateDataBinding resolves the path into m_sourceValue; after that a change of the array, or a
 * changed index noticed in OnFrame, ends in SourceValueChanged. No element is handed down there:
 * the bindings below are told to rebind, and nested entries then fetch the element through
 * EnclosingElement and GetDataSourceForItem.
 */
#include "packages/binding/DataBindingArrayEntry.h"

#include "engine/core/Strings.h"
#include "packages/binding/DataBinding.h"
#include "packages/binding/DataBindingArray.h"

namespace vmag {
namespace {

template <class Binding>
void RebindAllBelow(const Component& entry) {
    for (const Ref<Binding>& binding : entry.Owner().GetAllInChildren<Binding>(Search::WithInactive)) {
        // An entry must not refresh itself here, since its UpdateDataBinding ends in
        // SourceValueChanged, which calls this again without end.
        if (binding && binding.Id() != entry.Id()) binding->UpdateDataBinding();
    }
}

}  // namespace

REGISTER_TYPE(DataBindingArrayChild);
REGISTER_TYPE(DataBindingArrayEntry);
REGISTER_TYPE(DataBindingScrollItem);

void DataBindingArrayChild::Describe(Type<DataBindingArrayChild>& type) {
    type.Field("m_dataPath", &DataBindingArrayChild::m_dataPath);
    type.Field("m_dataSubType", &DataBindingArrayChild::m_dataSubType);
    type.Operation("SetIndex", &DataBindingArrayChild::SetIndex);
}

void DataBindingArrayEntry::Describe(Type<DataBindingArrayEntry>& type) {
    type.Base<DataBindingArrayChild>();
    type.Field("m_entryIndex", &DataBindingArrayEntry::m_entryIndex);
    type.Operation("UpdateDataBinding", &DataBindingArrayEntry::UpdateDataBinding);
}

void DataBindingArrayEntry::OnWake() {
    // Set first, because UpdateDataBinding does nothing before it; an outer entry's refresh can
    // reach entries that have yet to wake.
    m_hasWoken = true;
    UpdateDataBinding();
}

void DataBindingArrayEntry::OnFrame() {
    // The previous index starts at -1, so index 0 also counts as a change in the first bound
    // frame. While unbound it is left alone, which keeps a new index pending.
    if (m_entryIndex == m_entryIndexPrevious || !m_sourceValue) return;
    m_entryIndexPrevious = m_entryIndex;
    SourceValueChanged(m_sourceValue.GetValue());
}

void DataBindingArrayEntry::UpdateDataBinding() {
    if (!m_hasWoken) return;
    // Drops the old subscription and any wait, so that binding again does not leave two.
    m_sourceValue.Release();
    const std::vector<std::string> path = Split(m_dataPath, '/');
    if (path.size() < 2) return;

    // Two parts look up path[0] in the registry, and a late source runs this whole method again.
    // With three or more, only the last part is read. A null source leaves the link empty, and
    // SourceValueChanged then returns at once.
    const auto source =
        path.size() > 2 ? EnclosingElement() : m_sourceValue.FindOrAwait(path[0], [this] { UpdateDataBinding(); });
    m_sourceValue.Follow(source, path.back(), [this](const DataVariant& value) { SourceValueChanged(value); });
    SourceValueChanged(m_sourceValue.GetValue());
}

std::shared_ptr<IDataSource> DataBindingArrayEntry::EnclosingElement() const {
    Ref<DataBindingArrayEntry> entry;
    Ref<DataBindingArray> array;
    // Starts at the parent so that the entry cannot find itself.
    if (!DataSourceUtils::GetFirstComponentOfAnyInParent(Owner().Parent(), entry, array)) return nullptr;
    return entry ? entry->GetDataSourceForItem() : array->GetDataSourceForItem(Owner());
}

std::shared_ptr<IDataSource> DataBindingArrayEntry::GetDataSourceForItem() const {
    return m_sourceValue.GetValue().Array().SourceAt(m_entryIndex);
}

void DataBindingArrayEntry::SourceValueChanged(const DataVariant& newValue) {
    if (newValue.IsEmpty() || !m_sourceValue) return;
    RebindAllBelow<DataBinding>(*this);
    RebindAllBelow<DataBindingArray>(*this);
    RebindAllBelow<DataBindingArrayEntry>(*this);
    OnSourceValueApplied.Raise();
}

void DataBindingScrollItem::Describe(Type<DataBindingScrollItem>& type) {
    type.Operation("ScrollCellIndex", &DataBindingScrollItem::ScrollCellIndex);
}

}  // namespace vmag
