#pragma once

#include "engine/scene/Component.h"
#include "packages/binding/DataLink.h"

namespace vmag {

// Marks the template of an array binding's elements.
class DataBindingArrayChild : public Component {
public:
    // "Source/Array". With more than two parts, the last names an array of the enclosing element.
    std::string m_dataPath;
    // The class of element that the template is meant for.
    std::string m_dataSubType;

    bool SupportsSubType() const { return !m_dataSubType.empty(); }
    virtual void SetIndex(int /*index*/) {}

    static void Describe(Type<DataBindingArrayChild>& type);
};

// Shows one element of an array, by an index that may change.
class DataBindingArrayEntry : public DataBindingArrayChild {
public:
    // A change is applied in the next frame.
    int m_entryIndex = 0;
    // Raised once the bindings below have been refreshed.
    Event<> OnSourceValueApplied;

    void SetIndex(int index) override { m_entryIndex = index; }
    void UpdateDataBinding();
    // Null when the index lies outside the array.
    std::shared_ptr<IDataSource> GetDataSourceForItem() const;
    // -1 while no value is bound.
    int GetArrayLength() const { return m_sourceValue ? m_sourceValue.GetValue().Array().Length() : -1; }

    static void Describe(Type<DataBindingArrayEntry>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override { m_sourceValue.Release(); }

    std::shared_ptr<IDataSource> EnclosingElement() const;
    void SourceValueChanged(const DataVariant& newValue);

    DataLink m_sourceValue{*this};
    int m_entryIndexPrevious = -1;
    bool m_hasWoken = false;
};

// Lets a scroll view point a recycled cell at another element.
class DataBindingScrollItem : public Component {
public:
    void ScrollCellIndex(int index) { m_dataBinding->SetIndex(index); }

    static void Describe(Type<DataBindingScrollItem>& type);

private:
    void OnWake() override { m_dataBinding = Get<DataBindingArrayEntry>(); }

    Ref<DataBindingArrayEntry> m_dataBinding;
};

}  // namespace vmag
