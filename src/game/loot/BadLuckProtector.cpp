/*
 * Counts the player's kills and reports the one at which the gun is owed a level-up. Waking draws
 * one kill count per weapon level from the configured ranges; each kill is then compared with the
 * count for the gun's current level.
 */
#include "game/loot/BadLuckProtector.h"

#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {

REGISTER_TYPE(BadLuckProtector);

void BadLuckProtector::DropThreshold::Describe(Type<DropThreshold>& type) {
    type.Field("min", &DropThreshold::min);
    type.Field("max", &DropThreshold::max);
}

void BadLuckProtector::Describe(Type<BadLuckProtector>& type) {
    type.Field("EnableProtector", &BadLuckProtector::EnableProtector);
    type.Field("dropThresholds", &BadLuckProtector::dropThresholds);
    type.State("currentThresholds", &BadLuckProtector::currentThresholds);
    type.State("totalKillCount", &BadLuckProtector::totalKillCount);
    type.Operation("OnEnemyKill", &BadLuckProtector::OnEnemyKill);
    type.Rule(&BadLuckProtector::Check);
}

void BadLuckProtector::Check(Problems& problems) const {
    // Ranges include both ends, so 5 to 10 followed by 10 to 15 overlaps, while 11 to 15 passes.
    const auto overlap = [](const DropThreshold& earlier, const DropThreshold& later) {
        return later.min <= earlier.max;
    };
    if (std::ranges::adjacent_find(dropThresholds, overlap) != dropThresholds.end()) {
        problems.push_back("each threshold must lie above the one before, or the gun stops levelling up");
    }
}

void BadLuckProtector::OnWake() {
    instance = this;
    for (const DropThreshold& range : dropThresholds)
        currentThresholds.push_back(Random::Range(range.min, range.max + 1));
}

void BadLuckProtector::OnStart() {
    weaponHolder = Find<VMagWeaponHolder>();
}

// With counts drawn as 7 and 18, kill 7 returns true at weapon level 1 and kill 18 at level 2.
// Kills made while the protector is disabled are not counted.
bool BadLuckProtector::OnEnemyKill() {
    if (!EnableProtector) return false;
    ++totalKillCount;
    // Level 1 reads entry 0. Without a holder the entry is -1, which gives false, as does a level
    // past the end of the table.
    const int entry = weaponHolder ? weaponHolder->CurrentLevel() - 1 : -1;
    return HasIndex(currentThresholds, entry) && currentThresholds[entry] == totalKillCount;
}

}  // namespace vmag
