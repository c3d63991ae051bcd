#pragma once

#include <ranges>
#include <string>
#include <vector>

#include "backend/client/AnalyticsService.h"
#include "engine/core/Type.h"

namespace vmag {

// The parameters of one event, as they are gathered from its record.
class FirebaseAnalyticsEventParameters {
public:
    static constexpr size_t MaxStringParameterLength = 100;

    std::vector<AnalyticsParameter> Parameters;
    // The first field type that has no rule, if any: such an event is not sent.
    std::string invalidType;

    // A list becomes "name_0", "name_1" and so on.
    template <class T>
    void AddField(const std::string& name, const T& value) {
        if constexpr (std::ranges::range<T> && !std::is_same_v<T, std::string>) {
            int index = 0;
            for (const auto& element : value) AddBaseTypeParam(name + "_" + std::to_string(index++), element);
        } else if (!AddBaseTypeParam(name, value) && invalidType.empty()) {
            invalidType = ShortTypeName(typeid(T));
        }
    }

    // False, adding nothing, for a type that has no rule.
    template <class T>
    bool AddBaseTypeParam(const std::string& name, const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
            Parameters.push_back({name, int64_t{value}});
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            Parameters.push_back({name, double{value}});
        } else if constexpr (std::is_same_v<T, std::string>) {
            AddText(name, value);
        } else if constexpr (std::is_enum_v<T>) {
            AddEnumerator(name, TypeOf<T>(), static_cast<int64_t>(value));
        } else {
            return false;
        }
        return true;
    }

private:
    void AddText(const std::string& name, const std::string& text);
    void AddEnumerator(const std::string& name, const TypeInfo& type, int64_t value);
};

}  // namespace vmag
