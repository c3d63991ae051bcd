#pragma once

#include <optional>
#include <string>

namespace vmag {

// A test that decides whether a placement or a conditional post is shown. All names here are on the wire.
struct Condition {
    enum class Type {
        none,
        cooldown,
        cooldown_boot,
        cooldown_first_trigger,
        compare_greater_equal,
        compare_range,
        compare_any,
        compare_none,
    };
    enum class Value { none, played_day, game, random_percentile };
    enum class CooldownType { none, local, global };

    std::optional<int> constant_int;   // the threshold, or the lower bound of a range
    std::optional<int> constant1_int;  // the exclusive upper bound of a range
    std::string constant_string;       // game ids, separated by commas
    Type type = Type::none;
    Value value = Value::none;
    CooldownType cooldown_type = CooldownType::none;
};

}  // namespace vmag
