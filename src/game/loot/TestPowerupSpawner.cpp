/*
 * Rolls a chance at intervals and, on a hit, spawns one item from the player pool at a random
 * point. OnFrame runs SpawnCheck; SpawnPowerup can also be called directly and then skips both the
 * timer and the chance.
 */
#include "game/loot/TestPowerupSpawner.h"

#include "game/loot/WeightedPick.h"
#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(TestPowerupSpawner);

void TestPowerupSpawner::DropItem::Describe(Type<DropItem>& type) {
    type.Field("itemTag", &DropItem::itemTag).Required();
    type.Field("dropChanceRatio", &DropItem::dropChanceRatio);
    type.Field("forceDrop", &DropItem::forceDrop);
}

void TestPowerupSpawner::Describe(Type<TestPowerupSpawner>& type) {
    type.Field("dropItems", &TestPowerupSpawner::dropItems);
    type.Field("spawnpoints", &TestPowerupSpawner::spawnpoints);
    type.Field("checkDelay", &TestPowerupSpawner::checkDelay);
    type.Field("spawnChance", &TestPowerupSpawner::spawnChance);
    type.Operation("SpawnPowerup", &TestPowerupSpawner::SpawnPowerup);
}

void TestPowerupSpawner::SpawnCheck() {
    checkTimer += Clock::Delta();
    if (checkTimer <= checkDelay) return;
    checkTimer = 0;
    if (Random::Fraction() < spawnChance) SpawnPowerup();
}

void TestPowerupSpawner::SpawnPowerup() {
    if (dropItems.empty() || spawnpoints.empty()) return;
    const Vec3 location = GetSpawnLocation();
    PlayerPooler::SharedInstance->SpawnPoolObject(GetDropItem().itemTag, location);
}

const TestPowerupSpawner::DropItem& TestPowerupSpawner::GetDropItem() {
    std::vector<float> weights;
    for (DropItem& item : dropItems) {
        // The flag is cleared as it is read. With two forced items, the earlier in the list drops
        // now and the later at the next drop.
        if (std::exchange(item.forceDrop, false)) return item;
        weights.push_back(static_cast<float>(item.dropChanceRatio));
    }
    // Ratios of 1 and 3 give 25% and 75%; if all are 0, the first item is taken.
    return dropItems[PickByWeight(weights).value_or(0)];
}

}  // namespace vmag
