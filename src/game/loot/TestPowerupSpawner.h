#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// Now and then drops a pickup from the player pool at one of its points.
class TestPowerupSpawner : public Component {
public:
    struct DropItem {
        PoolTag<PlayerPooler> itemTag;
        int dropChanceRatio = 0;
        // Makes this the next drop, once.
        bool forceDrop = false;

        static void Describe(Type<DropItem>& type);
    };

    std::vector<DropItem> dropItems;
    std::vector<Ref<Object>> spawnpoints;
    // Seconds between checks, and the chance of a drop at each.
    float checkDelay = 0;
    float spawnChance = 0.5f;

    // Nothing without items or points.
    void SpawnPowerup();

    static void Describe(Type<TestPowerupSpawner>& type);

private:
    void OnFrame() override { SpawnCheck(); }
    void SpawnCheck();
    Vec3 GetSpawnLocation() const { return Random::Pick(spawnpoints)->Position(); }
    const DropItem& GetDropItem();

    float checkTimer = 0;
};

}  // namespace vmag
