/*
 * Fills a row of slots with copies of a template, one for each shown element of a bound list, and
 * builds them anew when the list changes. UpdateDataBinding links the sources, SourceValueChanged
 * only sizes the slots, and OnFrame fills them in batches. A slot is a place in the row and an
 * index a place in the data, with GetIndexFromSource leading from one to the other. Bindings
 * inside a copy come back through GetDataSourceForItem for their element. Tearing down raises
 * m_build, by which a batch in progress notices that its slots are gone.
 */
#include "packages/binding/DataBindingArray.h"

#include "engine/core/Strings.h"
#include "packages/binding/DataBindingArrayEntry.h"

namespace vmag {
namespace {

constexpr std::string_view kNoIndexSource = "<none>";

}  // namespace

REGISTER_TYPE(DataBindingArray);

void DataBindingArray::Describe(Type<DataBindingArray>& type) {
    type.Field("m_itemTemplate", &DataBindingArray::m_itemTemplate);
    type.Field("m_templateOverrides", &DataBindingArray::m_templateOverrides);
    type.Field("m_templateTypes", &DataBindingArray::m_templateTypes);
    type.Field("m_indexSource", &DataBindingArray::m_indexSource);
    type.Field("m_childIndexOverride", &DataBindingArray::m_childIndexOverride);
    type.Field("m_reverseOrder", &DataBindingArray::m_reverseOrder);
    type.Field("m_childrenToInstantiateEachFrame", &DataBindingArray::m_childrenToInstantiateEachFrame);
    type.Field("m_frameWaitBeforeNextInstantiation", &DataBindingArray::m_frameWaitBeforeNextInstantiation);
    type.Field("m_maxItems", &DataBindingArray::m_maxItems);
    type.Field("m_numberChildren", &DataBindingArray::m_numberChildren);
    type.Field("m_onChildrenInstantiated", &DataBindingArray::m_onChildrenInstantiated);
    type.Operation("UpdateDataBinding", &DataBindingArray::UpdateDataBinding);
}

void DataBindingArray::OnWake() {
    m_hasWoken = true;
    UpdateDataBinding();
}

void DataBindingArray::OnDestroy() {
    UnregisterEvents();
    DestroyInstantiatedObjects();
}

void DataBindingArray::OnFrame() {
    // The override is compared in each frame, so setting the field is enough to cause a rebuild.
    if (std::exchange(m_childIndexOverridePrevious, m_childIndexOverride) != m_childIndexOverride) UpdateDataBinding();

    if (m_needsToInstantiate) {
        // Tested before the next batch, so the event comes in a later frame than the last copy. An
        // empty list raises it too, since 0 equals 0.
        if (m_numObjectsInstantiated == Count(m_instantiatedObjects)) {
            m_needsToInstantiate = false;
            m_onChildrenInstantiated.Raise();
        }
        // A wait of 2 leaves two idle frames between batches.
        if (m_framesToWaitForInstantiation > 0) {
            --m_framesToWaitForInstantiation;
            return;
        }
        InstantiateBatch();
    }
    // Only a full array is checked, because a slot still to be filled has no type to compare with.
    if (!m_templateOverrides.empty() && !m_needsToInstantiate) UpdateChangedTypes();
}

void DataBindingArray::UpdateDataBinding() {
    if (!m_hasWoken) return;
    UnregisterEvents();
    DestroyInstantiatedObjects();
    // Has to come before SourceValueChanged below, since the number of slots may depend on the
    // index list.
    CacheIndexSourceValue();
    if (!m_itemTemplate) return;
    const std::vector<std::string> path = Split(m_itemTemplate->m_dataPath, '/');
    if (path.size() < 2) return;

    const auto source =
        path.size() > 2 ? EnclosingElement() : m_sourceValue.FindOrAwait(path[0], [this] { UpdateDataBinding(); });
    m_sourceValue.Follow(source, path.back(), [this](const DataVariant& value) { SourceValueChanged(value); });
    SourceValueChanged(m_sourceValue.GetValue());
}

void DataBindingArray::CacheIndexSourceValue() {
    if (m_indexSource.empty() || m_indexSource == kNoIndexSource) return;
    const std::vector<std::string> path = Split(m_indexSource, '/');
    const auto source = path.size() > 2 ? EnclosingElement() : IDataSource::GetDataSource(path[0]);
    m_indexSourceValue.Follow(source, path.back(), [this](const DataVariant&) { IndexSourceValueChanged(); });
}

std::shared_ptr<IDataSource> DataBindingArray::EnclosingElement() const {
    Ref<DataBindingArray> array;
    Ref<DataBindingArrayEntry> entry;
    // The search begins at the parent, or the array would find itself.
    if (!DataSourceUtils::GetFirstComponentOfAnyInParent(Owner().Parent(), array, entry)) return nullptr;
    return array ? array->GetDataSourceForItem(Owner()) : entry->GetDataSourceForItem();
}

void DataBindingArray::UnregisterEvents() {
    m_sourceValue.Release();
    m_indexSourceValue.Release();
}

void DataBindingArray::SourceValueChanged(const DataVariant& newValue) {
    DestroyInstantiatedObjects();
    if (!m_itemTemplate || newValue.IsEmpty() || !m_sourceValue) return;

    const DataVariant indices = m_indexSourceValue.GetValue();
    const int length = (indices.IsEmpty() ? newValue : indices).Array().Length();
    // An override needs a single slot. Otherwise a positive m_maxItems is the count, and failing
    // that the length of the index list or, without one, of the data: ten elements with four
    // indices give four slots.
    m_instantiatedObjects.resize(m_childIndexOverride >= 0 ? 1 : m_maxItems > 0 ? m_maxItems : length);
    m_needsToInstantiate = true;
}

void DataBindingArray::IndexSourceValueChanged() {
    if (m_sourceValue) SourceValueChanged(m_sourceValue.GetValue());
}

void DataBindingArray::InstantiateBatch() {
    const int missing = Count(m_instantiatedObjects) - m_numObjectsInstantiated;
    const int batch =
        m_childrenToInstantiateEachFrame < 0 ? missing : std::min(missing, m_childrenToInstantiateEachFrame);
    const int build = m_build;
    // The counter goes up before the copy is made, so it reads 3 while slot 2 is being filled, and
    // GetDataSourceForItem relies on that. Spawning can wake code that causes a rebuild. The loop
    // then has to stop, as slots and counter belong to the new build.
    for (int i = 0; i < batch && m_build == build; ++i) InstantiateObject(m_numObjectsInstantiated++);
    m_framesToWaitForInstantiation = m_frameWaitBeforeNextInstantiation;
}

void DataBindingArray::InstantiateObject(int slot) {
    const int index = GetIndexFromSource(slot);
    const std::string subType = GetSubTypeAtIndex(index);
    const int build = m_build;
    Object& copy = Spawn(GetTemplateForSubType(subType)->Owner(), Owner());
    // After a rebuild the slot is no longer meant for this copy, so the copy is removed instead of
    // stored.
    if (m_build != build) return Destroy(copy);

    const auto child = copy.Get<DataBindingArrayChild>();
    m_instantiatedObjects.at(slot) = {child, subType};
    // The name carries the slot, while SetIndex below gets the index in the data.
    if (m_numberChildren) copy.name = m_itemTemplate->Owner().name + std::to_string(slot);
    child->SetIndex(index);
}

void DataBindingArray::DestroyInstantiatedObjects() {
    // The list is emptied before the objects go, so that code run by their removal finds no slots.
    // Slots that were never filled have no child.
    for (const Slot& slot : std::exchange(m_instantiatedObjects, {})) {
        if (slot.child) Destroy(slot.child->Owner());
    }
    m_needsToInstantiate = false;
    m_numObjectsInstantiated = 0;
    ++m_build;
}

void DataBindingArray::UpdateChangedTypes() {
    for (int slot = 0; slot < Count(m_instantiatedObjects); ++slot) {
        const std::string subType = GetSubTypeAtIndex(GetIndexFromSource(slot));
        // Templates are compared, not type names, so a change between two types that share a
        // template causes no rebuild. The loop must end here because the rebuild replaces the list
        // it runs over.
        if (GetTemplateForSubType(subType) != GetTemplateForSubType(m_instantiatedObjects[slot].subType)) {
            return UpdateDataBinding();
        }
    }
}

std::shared_ptr<IDataSource> DataBindingArray::GetDataSourceForItem(const Object& item) const {
    const int slots = Count(m_instantiatedObjects);
    if (slots == 0 || !item.IsInside(Owner())) return nullptr;
    const DataArray elements = m_sourceValue.GetValue().Array();
    // The override is itself the index in the data, so the index list and the reversal do not
    // apply.
    if (m_childIndexOverride >= 0) return elements.SourceAt(m_childIndexOverride);

    // The bindings of a child wake before it is in its slot, so the first empty slot is theirs.
    for (int slot = 0; slot < slots; ++slot) {
        const auto& child = m_instantiatedObjects[slot].child;
        // With slots 0 and 1 filled and slot 2 in the making the counter is 3, so slot 2 passes as
        // 2 >= 2.
        if (child ? item.IsInside(child->Owner()) : slot >= m_numObjectsInstantiated - 1) {
            // The slot is mirrored before the index list is read: of four slots, slot 0 takes
            // place 3.
            return elements.SourceAt(GetIndexFromSource(m_reverseOrder ? slots - 1 - slot : slot));
        }
    }
    return nullptr;
}

int DataBindingArray::GetIndexFromSource(int slot) const {
    const DataVariant indices = m_indexSourceValue.GetValue();
    if (indices.IsEmpty()) return slot;
    // An index list of 4, 0, 2 sends slot 0 to element 4. An entry that is not an IndexDataSource
    // gives -1.
    const auto entry = std::dynamic_pointer_cast<IndexDataSource>(indices.Array().SourceAt(slot));
    return entry ? entry->Index.GetTypedValue() : -1;
}

std::string DataBindingArray::GetSubTypeAtIndex(int index) const {
    const auto element = m_sourceValue.GetValue().Array().SourceAt(index);
    return element ? element->ClassName() : "";
}

Ref<DataBindingArrayChild> DataBindingArray::GetTemplateForSubType(const std::string& subType) const {
    // The two lists run in parallel. A type that is not listed, or has no override at its
    // position, gets the common template.
    const int position = IndexOf(m_templateTypes, subType);
    return HasIndex(m_templateOverrides, position) ? m_templateOverrides[position] : m_itemTemplate;
}

}  // namespace vmag
