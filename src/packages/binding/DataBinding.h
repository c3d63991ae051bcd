#pragma once

#include "engine/scene/Component.h"
#include "packages/binding/DataLink.h"

namespace vmag {

class DataBindingArray;
class DataBindingArrayEntry;

// Keeps a member of one of its object's components, or the object's active flag, equal to a data value.
class DataBinding : public Component {
public:
    // "Component/member", "Component[1]/member" for the second of its class, or "GameObject/SetActive()".
    std::string m_propertyName;
    // "Source/Value". In an array's element "^/Value" reads that element, and "^^/Value" the one around it.
    std::string m_dataPath;
    bool m_oppositeBoolValue = false;
    // Raised after each write to a member.
    SceneEvent m_onValueChange;
    // How a number becomes a bool.
    DataSourceUtils::Operator m_comparison = DataSourceUtils::Operator::NotEqualTo;
    int m_compareTo = 0;
    bool m_updateWhenDisabled = false;

    const std::string& StringFormat() const { return m_stringFormat; }
    void SetStringFormat(const std::string& format);
    bool IgnoreSourceUpdates() const { return m_ignoreSourceUpdates; }
    void SetIgnoreSourceUpdates(bool ignore);

    // Binds the source anew.
    void UpdateDataBinding();
    // Looks for the target again as well.
    void EditorUpdateDataBinding();
    void RemoveBindingData() { m_sourceValue.Release(); }

    static void Describe(Type<DataBinding>& type);

protected:
    virtual void SourceValueChanged(const DataVariant& newValue);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override { RemoveBindingData(); }

    void ResolveTarget();
    void AnchorRelativeSource();
    std::shared_ptr<IDataSource> AnchoredSource() const;
    void Reapply();
    DataVariant PerformValueConversion(const DataVariant& value, const TypeInfo& toType) const;

    std::string m_stringFormat;
    bool m_ignoreSourceUpdates = false;

    Ref<Entity> m_boundComponent;
    const Member* m_boundMember = nullptr;
    bool m_bindToActive = false;
    DataLink m_sourceValue{*this};
    bool m_hasWoken = false;
    bool m_applyWhenEnabled = false;
    std::vector<std::string> m_dataPathComponents;
    Ref<DataBindingArray> m_sourceDatabindingArray;
    Ref<DataBindingArrayEntry> m_sourceDatabindingArrayEntry;
};

// A binding that announces every change of its value, also one that it does not write.
class DataBindingValueChanged : public DataBinding {
public:
    SceneEvent OnSourceValueChanged;

    static void Describe(Type<DataBindingValueChanged>& type);

private:
    void SourceValueChanged(const DataVariant& newValue) override;
};

}  // namespace vmag
