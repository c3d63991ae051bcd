#pragma once

#include "engine/scene/Component.h"
#include "packages/binding/DataLink.h"

namespace vmag {

class DataBindingArrayChild;

// Makes one child from a template for each element of an array of sources, and makes them anew whenever it changes.
class DataBindingArray : public Component {
public:
    // Its data path is the array's.
    Ref<DataBindingArrayChild> m_itemTemplate;
    // Templates for particular classes of element, and the names of those classes in the same order.
    std::vector<Ref<DataBindingArrayChild>> m_templateOverrides;
    std::vector<std::string> m_templateTypes;
    // The path of an array of IndexDataSource that picks and orders the elements; "" or "<none>" for none.
    std::string m_indexSource;
    // From 0 up, only that element is shown.
    int m_childIndexOverride = -1;
    bool m_reverseOrder = false;
    // Negative for all at once.
    int m_childrenToInstantiateEachFrame = -1;
    int m_frameWaitBeforeNextInstantiation = 1;
    // Above 0, the number of children whatever the array's length.
    int m_maxItems = 0;
    bool m_numberChildren = false;
    SceneEvent m_onChildrenInstantiated;

    void UpdateDataBinding();
    // The element shown by the child that `item` lies in; null when there is none.
    std::shared_ptr<IDataSource> GetDataSourceForItem(const Object& item) const;

    static void Describe(Type<DataBindingArray>& type);

private:
    struct Slot {
        // None until it has been made.
        Ref<DataBindingArrayChild> child;
        // The class of element it was made for.
        std::string subType;
    };

    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    void CacheIndexSourceValue();
    std::shared_ptr<IDataSource> EnclosingElement() const;
    void UnregisterEvents();
    void SourceValueChanged(const DataVariant& newValue);
    void IndexSourceValueChanged();

    void InstantiateBatch();
    void InstantiateObject(int slot);
    void DestroyInstantiatedObjects();
    void UpdateChangedTypes();
    // -1 for a slot that the index array has no index for.
    int GetIndexFromSource(int slot) const;
    std::string GetSubTypeAtIndex(int index) const;
    Ref<DataBindingArrayChild> GetTemplateForSubType(const std::string& subType) const;

    DataLink m_sourceValue{*this};
    DataLink m_indexSourceValue{*this};
    std::vector<Slot> m_instantiatedObjects;
    int m_childIndexOverridePrevious = -1;
    bool m_hasWoken = false;
    bool m_needsToInstantiate = false;
    int m_framesToWaitForInstantiation = 0;
    int m_numObjectsInstantiated = 0;
    // Counts the times the children were thrown away, which a child can cause while it wakes.
    int m_build = 0;
};

}  // namespace vmag
