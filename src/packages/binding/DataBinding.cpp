/*
 * Copies a value from a data source into a component's member or an object's active flag,
 * converting it on the way. Waking resolves the target and the path, then UpdateDataBinding links
 * m_sourceValue to the source. Changes arrive through SourceValueChanged, and Reapply sends the
 * present value down the same route. UpdateDataBinding uses the path as it was last split, so a
 * changed property name or data path needs EditorUpdateDataBinding.
 */
#include "packages/binding/DataBinding.h"

#include "engine/core/Strings.h"
#include "packages/binding/DataBindingArray.h"
#include "packages/binding/DataBindingArrayEntry.h"

namespace vmag {
namespace {

constexpr std::string_view kSetActiveId = "SetActive()";
constexpr std::string_view kOwnObjectId = "GameObject";

// `name` is a class name, with or without an index in brackets.
Component* FindComponent(const Object& object, const std::string& name) {
    // Both brackets become the same separator, so "Image[1]" yields "Image" and "1". A name
    // without brackets skips nothing.
    const std::vector<std::string> pieces = Split(ReplaceAll(name, "]", "["), '[');
    auto toSkip = pieces.size() > 1 ? ParseInteger(pieces[1]) : 0;
    if (!toSkip) throw std::invalid_argument(fmt::format("the index of \"{}\" is not a whole number", name));
    for (const auto& component : object.Components()) {
        // The count falls only on a match of the name, so with 1 the first match is passed over
        // and the second returned. The name has to be equal, so naming a base class does not find
        // a derived one.
        if (TypeOf(*component).name == pieces[0] && (*toSkip)-- == 0) return component.get();
    }
    return nullptr;
}

}  // namespace

REGISTER_TYPE(DataBinding);
REGISTER_TYPE(DataBindingValueChanged);

void DataBinding::Describe(Type<DataBinding>& type) {
    type.Field("m_propertyName", &DataBinding::m_propertyName);
    type.Field("m_dataPath", &DataBinding::m_dataPath);
    type.Field("m_oppositeBoolValue", &DataBinding::m_oppositeBoolValue);
    type.Field("m_stringFormat", &DataBinding::m_stringFormat);
    type.Field("m_onValueChange", &DataBinding::m_onValueChange);
    type.Field("m_comparison", &DataBinding::m_comparison);
    type.Field("m_compareTo", &DataBinding::m_compareTo);
    type.Field("m_ignoreSourceUpdates", &DataBinding::m_ignoreSourceUpdates);
    type.Field("m_updateWhenDisabled", &DataBinding::m_updateWhenDisabled);
    type.Property("StringFormat", &DataBinding::StringFormat, &DataBinding::SetStringFormat);
    type.Property("IgnoreSourceUpdates", &DataBinding::IgnoreSourceUpdates, &DataBinding::SetIgnoreSourceUpdates);
    type.Operation("UpdateDataBinding", &DataBinding::UpdateDataBinding);
    type.Operation("EditorUpdateDataBinding", &DataBinding::EditorUpdateDataBinding);
    type.Operation("RemoveBindingData", &DataBinding::RemoveBindingData);
}

void DataBinding::OnWake() {
    // Set first, since UpdateDataBinding does nothing until it is true.
    m_hasWoken = true;
    EditorUpdateDataBinding();
}

void DataBinding::OnEnable() {
    // Delivers the value that was held back while the binding was off. Without a source the flag
    // stays up for a later enable.
    if (m_sourceValue && std::exchange(m_applyWhenEnabled, false)) Reapply();
}

void DataBinding::SetStringFormat(const std::string& format) {
    if (std::exchange(m_stringFormat, format) != format) Reapply();
}

void DataBinding::SetIgnoreSourceUpdates(bool ignore) {
    // Only the change from ignoring to listening reapplies, to catch up on the values passed over.
    if (std::exchange(m_ignoreSourceUpdates, ignore) && !ignore) Reapply();
}

void DataBinding::Reapply() {
    if (m_sourceValue) SourceValueChanged(m_sourceValue.GetValue());
}

void DataBinding::EditorUpdateDataBinding() {
    ResolveTarget();
    m_dataPathComponents = Split(m_dataPath, '/');
    AnchorRelativeSource();
    UpdateDataBinding();
}

void DataBinding::ResolveTarget() {
    const std::vector<std::string> path = Split(m_propertyName, '/');
    if (path.size() < 2) return;

    // A component has no active flag, so naming one before "SetActive()" means its object too.
    m_bindToActive = path[1] == kSetActiveId;
    if (m_bindToActive && path[0] == kOwnObjectId) {
        // The owner fills the place of a component so that the null check in SourceValueChanged
        // passes. The active flag needs no member.
        m_boundComponent = Owner();
    } else if (Component* component = FindComponent(Owner(), path[0])) {
        m_boundComponent = component;
        m_boundMember = TypeOf(*component).FindMember(path[1]);
    }
}

void DataBinding::AnchorRelativeSource() {
    if (m_dataPathComponents.size() < 2 || !m_dataPathComponents[0].starts_with('^')) return;
    auto& array = m_sourceDatabindingArray;
    auto& entry = m_sourceDatabindingArrayEntry;
    Ref<Object> start = Owner();
    // Each caret climbs one level: the nearest array or entry from start upwards is taken, and the
    // next search begins at the parent of its object. With "^^" the second find is the one kept.
    for (size_t carets = m_dataPathComponents[0].size(); carets > 0 && start; --carets) {
        if (!DataSourceUtils::GetFirstComponentOfAnyInParent(start, array, entry)) return;
        start = (array ? array->Owner() : entry->Owner()).Parent();
    }
}

std::shared_ptr<IDataSource> DataBinding::AnchoredSource() const {
    // An array has many elements, so it must be told which object is asking. An entry stands for a
    // single one.
    if (m_sourceDatabindingArray) return m_sourceDatabindingArray->GetDataSourceForItem(Owner());
    return m_sourceDatabindingArrayEntry ? m_sourceDatabindingArrayEntry->GetDataSourceForItem() : nullptr;
}

void DataBinding::UpdateDataBinding() {
    if (!m_hasWoken) return;
    // The old link is let go before a new one is made, as this method runs again when an awaited
    // source turns up.
    RemoveBindingData();
    if (m_dataPathComponents.size() < 2) return;

    auto source = AnchoredSource();
    if (!source) source = m_sourceValue.FindOrAwait(m_dataPathComponents[0], [this] { UpdateDataBinding(); });
    m_sourceValue.Follow(source, m_dataPathComponents[1],
                         [this](const DataVariant& value) { SourceValueChanged(value); });
    // Brings the target in line now instead of at the next change.
    Reapply();
}

void DataBinding::SourceValueChanged(const DataVariant& newValue) {
    if (!m_boundComponent || m_ignoreSourceUpdates) return;
    // Comes before the enabled check: a binding that has switched its own object off is inactive,
    // and must still be able to switch it on again.
    if (m_bindToActive) {
        const DataVariant active = PerformValueConversion(newValue, TypeOf<bool>());
        if (active.As<bool>()) Owner().SetActive(*active.As<bool>());
        return;
    }
    if (!m_sourceValue) return;
    if (!IsActiveAndEnabled() && !m_updateWhenDisabled) {
        // Only the fact is noted, not the value. OnEnable reads the source afresh, so several
        // changes while off end in one delivery of the latest.
        m_applyWhenEnabled = true;
        return;
    }
    // A member keeps its value when it is handed one that it cannot hold.
    if (m_boundMember) {
        const Place target(m_boundComponent.Pointer(), *m_boundMember);
        target.Set(PerformValueConversion(newValue, target.Info()).ToValue());
    }
    m_onValueChange.Raise();
}

DataVariant DataBinding::PerformValueConversion(const DataVariant& value, const TypeInfo& toType) const {
    DataVariant result = value;
    try {
        const std::string format = DataSourceUtils::GetTranslationIfAvailable(m_stringFormat);
        result = IDataSource::ConvertFromTo(value, toType, format, m_comparison, m_compareTo);
    } catch (const std::exception&) {
        // The assignment did not happen, so result still holds the unconverted value, and that is
        // what the caller gets.
        Log::Error("DataConversion failed on '{}', property: '{}'", DataSourceUtils::FullNameAndPath(Owner()),
                   m_propertyName);
    }
    // Only bool targets are inverted. With the comparison NotEqualTo 0, a 5 becomes true and is
    // then turned into false.
    if (m_oppositeBoolValue && &toType == &TypeOf<bool>() && result.As<bool>()) return !*result.As<bool>();
    return result;
}

void DataBindingValueChanged::Describe(Type<DataBindingValueChanged>& type) {
    type.Base<DataBinding>();
    type.Field("OnSourceValueChanged", &DataBindingValueChanged::OnSourceValueChanged);
}

// The event is raised even when the base returns early because updates are ignored or the binding
// is off. A value held back while off raises it on arrival and again when OnEnable reapplies it.
void DataBindingValueChanged::SourceValueChanged(const DataVariant& newValue) {
    DataBinding::SourceValueChanged(newValue);
    OnSourceValueChanged.Raise();
}

}  // namespace vmag
