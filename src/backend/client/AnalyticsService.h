/*
 * Gives the game a static front for analytics, which passes each call on through one of three
 * events. Callers need no object and do not learn who delivers; nothing is stored here, so a
 * listener has to keep what it still needs.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace vmag {

struct AnalyticsParameter {
    std::string name;
    // The text is held by value, so an event can wait in a queue after the caller's string is
    // gone.
    std::variant<int64_t, double, std::string> value;

    // Compares the stored type too: the integer 1 and the double 1.0 differ.
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

// The back end's analytics. It takes calls at any time; whoever listens delivers them.
class AnalyticsService {
public:
    // Being inline, this is one object for the whole program, however many files include the
    // header.
    static inline Event<AnalyticsEvent> Logged;
    static inline Event<std::string, std::string> UserPropertySet;
    static inline Event<std::string> UserIdSet;

    static void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value) {
        UserPropertySet.Raise(name, value);
    }
    static void SetUserId(const std::string& id) { UserIdSet.Raise(id); }

    // The standard events.
    static void LogEarnCurrency(const std::string& currency, int amount);
    static void LogSpendCurrency(const std::string& item, const std::string& currency, int amount);
    static void LogLevelUp(const std::string& character, int level);
    static void LogScreenView(const std::string& screenName, const std::string& screenClass);
};

}  // namespace vmag
