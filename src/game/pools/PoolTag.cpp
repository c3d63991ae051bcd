#include "game/pools/PoolTag.h"

#include "engine/content/Content.h"
#include "engine/content/Validation.h"
#include "game/pools/Poolers.h"

namespace vmag {
namespace {

constexpr const char* kLevelPools = "level/pools";

// A text, with one rule more.
template <class Pool>
TypeInfo DescribeTag() {
    TypeInfo info = TypeOf<std::string>();
    info.rules.push_back([](const void* tag, Problems& problems) {
        PoolTag<Pool>::Check(*static_cast<const PoolTag<Pool>*>(tag), problems);
    });
    return info;
}

}  // namespace

template <class Pool>
Ref<Object> PoolTag<Pool>::Check(std::string_view tag, Problems& problems) {
    // Without the pools, which is told where they are placed, no tag can be checked.
    const Ref<Object> pools = tag.empty() || !IsValidating() ? nullptr : Content::FindTemplate(kLevelPools);
    if (!pools) return {};
    for (const Ref<Pool>& pool : pools->GetAllInChildren<Pool>(Search::WithInactive)) {
        if (const Ref<Object> found = pool->GetPooledObjectBase(tag)) return found;
        // An entry without its template has been told where it is listed.
        if (std::ranges::find(pool->ItemsToPool, tag, &PoolItem::itemTag) != pool->ItemsToPool.end()) return {};
    }
    problems.push_back(fmt::format("no {} in {} has the tag \"{}\"", TypeOf<Pool>().name, kLevelPools, tag));
    return {};
}

#define POOL_TAG(Pool)                                    \
    template struct PoolTag<Pool>;                        \
    template <>                                           \
    const TypeInfo& TypeOf<PoolTag<Pool>>() {             \
        static const TypeInfo info = DescribeTag<Pool>(); \
        return info;                                      \
    }
POOL_TAG(BasePooler)
POOL_TAG(EffectPooler)
POOL_TAG(EnemyPooler)
POOL_TAG(PlayerPooler)

}  // namespace vmag
