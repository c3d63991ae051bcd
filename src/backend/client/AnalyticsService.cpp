/*
 * Turns calls from the game into named events and raises them, with no queue and no sending of its
 * own. The methods for standard events only fix the names and pass through LogEvent.
 */
#include "backend/client/AnalyticsService.h"

namespace vmag {

void AnalyticsService::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    Logged.Raise({std::move(name), std::move(parameters)});
}

void AnalyticsService::LogEarnCurrency(const std::string& currency, int amount) {
    // The amount is stored as int64_t: turning an int into a double would be narrowing, which
    // std::variant rules out when it picks a type.
    LogEvent("earn_virtual_currency", {{"virtual_currency_name", currency}, {"value", amount}});
}

void AnalyticsService::LogSpendCurrency(const std::string& item, const std::string& currency, int amount) {
    LogEvent("spend_virtual_currency", {{"item_name", item}, {"virtual_currency_name", currency}, {"value", amount}});
}

void AnalyticsService::LogLevelUp(const std::string& character, int level) {
    LogEvent("level_up", {{"character", character}, {"level", level}});
}

void AnalyticsService::LogScreenView(const std::string& screenName, const std::string& screenClass) {
    LogEvent("screen_view", {{"screen_name", screenName}, {"screen_class", screenClass}});
}

}  // namespace vmag
