#pragma once

#include <string_view>
#include <tuple>

// Ends a record: names it and lists its fields, in the order in which they are sent.
#define VMAG_ANALYTICS_RECORD(name, ...)                          \
    static constexpr std::string_view kName = #name;              \
    static constexpr std::string_view kFieldNames = #__VA_ARGS__; \
    auto FieldValues() const {                                    \
        return std::tie(__VA_ARGS__);                             \
    }

namespace vmag {

// The base of every analytics record. The class's name is the event's name, and its fields are the parameters:
//     FirebaseAnalyticsManager::Instance()->EmitEvent(faq_popup{.src = "profile"});
struct analytics_event {};

}  // namespace vmag
