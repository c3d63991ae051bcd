/*
 * Turns the enemy tags of a pattern's slots into indices in a list copied from an enemy pool, and
 * writes single tags back into the pattern. RetrieveTagsFromPool has to come first, since the
 * indices point into that list, and they go stale when it is filled again.
 */
#include "game/waves/P_PatternUtils.h"

#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(P_PatternUtils);

void P_PatternUtils::Describe(Type<P_PatternUtils>& type) {
    type.Field("inputPattern", &P_PatternUtils::inputPattern);
    type.Field("enemyTags", &P_PatternUtils::enemyTags);
    type.Field("enemyTagIDs", &P_PatternUtils::enemyTagIDs);
    type.Operation("SetupEnemyTagIDS", &P_PatternUtils::SetupEnemyTagIDS);
    type.Operation("UpdateEnemyTagIDs", &P_PatternUtils::UpdateEnemyTagIDs);
    type.Operation("ReplaceEnemyTag", &P_PatternUtils::ReplaceEnemyTag);
    type.Operation("RetrieveTagsFromPool", &P_PatternUtils::RetrieveTagsFromPool);
}

void P_PatternUtils::SetupEnemyTagIDS() {
    // Clearing here as well leaves the list empty when there is no input pattern, where
    // UpdateEnemyTagIDs alone would keep the old indices.
    enemyTagIDs.clear();
    UpdateEnemyTagIDs();
}

void P_PatternUtils::UpdateEnemyTagIDs() {
    if (!inputPattern) return;
    enemyTagIDs.clear();
    // With enemyTags holding A and B, slots tagged B, A and C give 1, 0 and -1.
    for (const P_Enemy& slot : inputPattern->Enemies) enemyTagIDs.push_back(GetIDFromTag(slot.EnemyTag));
}

bool P_PatternUtils::ReplaceEnemyTag(int enemyID, const std::string& tag) {
    const auto refuse = [](std::string_view reason) {
        Log::Error("Can't replace enemy! Reason: {}", reason);
        return false;
    };
    if (!inputPattern) return refuse("The Enemies list is empty!");
    if (!HasIndex(inputPattern->Enemies, enemyID))
        return refuse(fmt::format("ID {0} is out of the enemy array bounds!", enemyID));
    if (tag.empty()) return refuse("The replacement enemy tag is empty!");
    // This changes the pattern asset itself, so whatever else refers to it sees the new tag.
    // enemyTagIDs keeps the old index until the next update.
    inputPattern->Enemies[enemyID].EnemyTag = tag;
    return true;
}

bool P_PatternUtils::RetrieveTagsFromPool(Ref<EnemyPooler> pool) {
    if (!pool) return false;
    enemyTags.clear();
    for (const PoolItem& item : pool->ItemsToPool) enemyTags.push_back(item.itemTag);
    return true;
}

REGISTER_TYPE(P_PatternCreator);

void P_PatternCreator::Describe(Type<P_PatternCreator>& type) {
    type.Field("CurrentPattern", &P_PatternCreator::CurrentPattern);
    type.Field("SubPatterns", &P_PatternCreator::SubPatterns);
    type.Field("PatternMods", &P_PatternCreator::PatternMods);
    type.Field("PatternEnemies", &P_PatternCreator::PatternEnemies);
    type.Field("Intro", &P_PatternCreator::Intro);
}

}  // namespace vmag
