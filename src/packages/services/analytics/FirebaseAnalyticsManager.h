#pragma once

#include <concepts>

#include "engine/scene/Component.h"
#include "packages/services/analytics/FirebaseAnalyticsEventParameters.h"
#include "packages/services/analytics/analytics_event.h"

namespace vmag {

// Turns event records into analytics events, and holds them and the user properties until the back end is up.
class FirebaseAnalyticsManager : public Component {
public:
    enum class State { Uninitialised, Initialised, Error };

    State m_state = State::Uninitialised;

    // Never none: the first call makes the manager when no scene has one.
    static Ref<FirebaseAnalyticsManager> Instance();

    template <std::derived_from<analytics_event> Record>
    void EmitEvent(const Record& record) {
        FirebaseAnalyticsEventParameters parameters;
        const std::vector<std::string> names = SplitFieldNames(Record::kFieldNames);
        [[maybe_unused]] auto name = names.begin();
        std::apply([&](const auto&... values) { (parameters.AddField(*name++, values), ...); }, record.FieldValues());
        Emit(Record::kName, std::move(parameters));
    }

    void SetUserProperty(const std::string& name, const std::string& value);
    // These two are never held back.
    void SetFirebaseUserID(const std::string& id);
    void SetCurrentScreen(const std::string& name);

    void OnFirebaseInitialize();
    // Sends the held events in order, then the held properties.
    void FlushCachedData();

    static void Describe(Type<FirebaseAnalyticsManager>& type);

private:
    using UserProperties = std::vector<std::pair<std::string, std::string>>;

    void OnWake() override;

    static std::vector<std::string> SplitFieldNames(std::string_view list);
    static void SetUserPropertiesInternal(const UserProperties& properties);
    void Emit(std::string_view name, FirebaseAnalyticsEventParameters parameters);

    static inline Ref<FirebaseAnalyticsManager> s_instance;
    std::vector<AnalyticsEvent> m_queuedEvents;
    UserProperties m_cachedUserProperties;
};

}  // namespace vmag
