#pragma once

#include "game/pools/BasePooler.h"

namespace vmag {

// A kind of pool that the level has one of. The last to start holds the slot.
template <class T>
class SharedPooler : public BasePooler {
public:
    static inline Ref<T> SharedInstance;

    static void Describe(Type<T>& type) { type.template Base<BasePooler>(); }

private:
    void OnStart() override {
        SharedInstance = static_cast<T*>(this);
        InitializePool();
    }
};

// Effects, shots, damage numbers and small pickups.
class EffectPooler : public SharedPooler<EffectPooler> {};

// Enemies, formation holders and hazards.
class EnemyPooler : public SharedPooler<EnemyPooler> {};

// The machine's turret shots and the pickups that waves spawn.
class PlayerPooler : public SharedPooler<PlayerPooler> {
public:
    Ref<Object> GetPooledObject(std::string_view tag, bool /*parentActiveCheck*/ = false) override {
        return BasePooler::GetPooledObject(tag, false);
    }
};

// Activates a pooled effect at a position, turned as it was. None, and nothing, without a pool or for an unknown tag.
Ref<Object> PlayEffect(std::string_view tag, Vec3 position);

}  // namespace vmag
