/*
 * Collects analytics events and user properties in two lists and passes them to AnalyticsService
 * once the back end has reported that it is up. New entries go through the lists even after that,
 * and FlushCachedData empties them straight away, so early and late entries share one path. In the
 * Error state new entries are dropped instead of held.
 */
#include "packages/services/analytics/FirebaseAnalyticsManager.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {

REGISTER_TYPE(FirebaseAnalyticsManager);

void FirebaseAnalyticsManager::Describe(Type<FirebaseAnalyticsManager>& type) {
    type.State("m_state", &FirebaseAnalyticsManager::m_state);
    type.Operation("SetUserProperty", &FirebaseAnalyticsManager::SetUserProperty);
    type.Operation("SetCurrentScreen", &FirebaseAnalyticsManager::SetCurrentScreen);
}

Ref<FirebaseAnalyticsManager> FirebaseAnalyticsManager::Instance() {
    // A manager already placed in a scene is looked for first, so a second one is made only when
    // the search finds none.
    if (!s_instance) s_instance = Find<FirebaseAnalyticsManager>();
    if (!s_instance) s_instance = CreateObject("Analytics Manager").Add<FirebaseAnalyticsManager>();
    return s_instance;
}

void FirebaseAnalyticsManager::OnWake() {
    // Instance() may have stored this very manager before it woke, so the pointers are compared:
    // only a different holder makes this one a duplicate, and then its whole object goes.
    if (s_instance && s_instance.Pointer() != this) return Destroy(Owner());
    s_instance = this;
    KeepAcrossScenes(Owner());
    quillfortPlusSystem::OnFirebaseInitialize.Subscribe(this, &FirebaseAnalyticsManager::OnFirebaseInitialize);
}

void FirebaseAnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (m_state == State::Error) return;
    // A property set twice while held keeps its place in the list and takes the later value, so
    // one value per name is sent.
    const auto held = std::ranges::find(m_cachedUserProperties, name, &UserProperties::value_type::first);
    if (held != m_cachedUserProperties.end()) {
        held->second = value;
    } else {
        m_cachedUserProperties.emplace_back(name, value);
    }
    FlushCachedData();
}

void FirebaseAnalyticsManager::SetFirebaseUserID(const std::string& id) {
    AnalyticsService::SetUserId(id);
}

void FirebaseAnalyticsManager::SetCurrentScreen(const std::string& name) {
    AnalyticsService::LogScreenView(name, "login");
}

void FirebaseAnalyticsManager::OnFirebaseInitialize() {
    m_state = State::Initialised;
    FlushCachedData();
}

void FirebaseAnalyticsManager::FlushCachedData() {
    if (m_state != State::Initialised) return;
    // The list is emptied before its events are sent, so a later flush does not send them again.
    for (AnalyticsEvent& event : std::exchange(m_queuedEvents, {})) {
        AnalyticsService::LogEvent(std::move(event.name), std::move(event.parameters));
    }
    SetUserPropertiesInternal(std::exchange(m_cachedUserProperties, {}));
}

std::vector<std::string> FirebaseAnalyticsManager::SplitFieldNames(std::string_view list) {
    // The list is the text of the macro's arguments, such as "is_forced, closing_reason". Without
    // removing the spaces, the second name would be sent as " closing_reason".
    return Split(ReplaceAll(list, " ", ""), ',');
}

void FirebaseAnalyticsManager::SetUserPropertiesInternal(const UserProperties& properties) {
    for (const auto& [name, value] : properties) AnalyticsService::SetUserProperty(name, value);
}

void FirebaseAnalyticsManager::Emit(std::string_view name, FirebaseAnalyticsEventParameters parameters) {
    if (m_state == State::Error) return;
    // One field of an unsupported type discards the whole event, including the parameters that
    // were gathered without trouble.
    if (!parameters.invalidType.empty()) {
        return Log::Error("Invalid parameter type {}. Analytic {} will not be sent!", parameters.invalidType, name);
    }
    m_queuedEvents.push_back({std::string(name), std::move(parameters.Parameters)});
    FlushCachedData();
}

}  // namespace vmag
