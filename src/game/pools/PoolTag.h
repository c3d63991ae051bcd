#pragma once

#include <string>

#include "engine/core/Type.h"

namespace vmag {

class BasePooler;
class EffectPooler;
class EnemyPooler;
class Object;
class PlayerPooler;

// A text that names an entry of one of the level's pools (of any, for BasePooler), or nothing when it is empty.
// Content validation rejects a tag that the pool lacks.
template <class Pool>
struct PoolTag : std::string {
    using std::string::string;
    using std::string::operator=;

    // For rules: reports an unknown tag, and gives a known one's template. Outside validation it does neither.
    static Ref<Object> Check(std::string_view tag, Problems& problems);
};

// clang-format off
template <> const TypeInfo& TypeOf<PoolTag<BasePooler>>();
template <> const TypeInfo& TypeOf<PoolTag<EffectPooler>>();
template <> const TypeInfo& TypeOf<PoolTag<EnemyPooler>>();
template <> const TypeInfo& TypeOf<PoolTag<PlayerPooler>>();
// clang-format on

}  // namespace vmag
