/*
 * Registers the asset types that say which enemies and waves a level may draw, and gives their
 * checks and lookups. Describe binds content names to members, and some types add a rule that puts
 * faulty content on a problem list instead of stopping. The lookups guard against empty lists
 * themselves, so a bucket or plan that fails its rule still answers with an empty tag or Easy. A
 * WaveDifficultyCadence can be read by wave ID or by share of completion, and both reads go to the
 * same difficulties list.
 */
#include "game/waves/W_Wave.h"
#include "game/waves/WaveDifficultyCadence.h"

namespace vmag {
namespace {

// The entry at a share of the way through the list.
template <class Difficulty>
Difficulty EntryAt(const std::vector<Difficulty>& entries, float completion) {
    // Scaling by the last index, not the count, makes 0 the first entry and 1 the last: five
    // entries at 0.6 give 2.4, so index 2. Rounding leaves the first and last entry half as wide a
    // share as those between.
    return entries.empty() ? Difficulty::Easy : AtClamped(entries, RoundToInt((Count(entries) - 1) * completion));
}

}  // namespace

REGISTER_TYPE(EnemyBucket);
REGISTER_TYPE(EnemyBucketCollection);
REGISTER_TYPE(WaveBucket);
REGISTER_TYPE(WaveBucketCollection);
REGISTER_TYPE(WaveDifficultyCadence);

void EnemyBucketItem::Describe(Type<EnemyBucketItem>& type) {
    type.Field("itemTag", &EnemyBucketItem::itemTag).Required().Shorthand();
    type.Field("tagId", &EnemyBucketItem::tagId);
    type.Rule(&EnemyBucketItem::CheckTag);
}

void EnemyBucket::Describe(Type<EnemyBucket>& type) {
    type.Field("defaultEnemies", &EnemyBucket::defaultEnemies);
    type.Field("shooterEnemies", &EnemyBucket::shooterEnemies);
    type.Field("attackerEnemies", &EnemyBucket::attackerEnemies);
    type.Field("specialEnemies", &EnemyBucket::specialEnemies);
    type.Rule(&EnemyBucket::CheckEntries);
}

void EnemyBucket::CheckEntries(Problems& problems) const {
    // The other three lists may stay empty, because GetRandomTag falls back on this one.
    if (defaultEnemies.empty()) problems.push_back("an enemy bucket needs defaultEnemies");
}

const std::vector<EnemyBucketItem>& EnemyBucket::Entries(EnemyType enemyType) const {
    switch (enemyType) {
        case EnemyType::Shooter: return shooterEnemies;
        case EnemyType::Attacker: return attackerEnemies;
        case EnemyType::Special: return specialEnemies;
        default: return defaultEnemies;
    }
}

std::string EnemyBucket::GetRandomTag(EnemyType enemyType) const {
    const std::vector<EnemyBucketItem>& entries = Entries(enemyType).empty() ? defaultEnemies : Entries(enemyType);
    // This list is empty only if the default one is empty too; the caller then gets an empty tag.
    return entries.empty() ? "" : Random::Pick(entries).itemTag;
}

void WaveBucketItem::Describe(Type<WaveBucketItem>& type) {
    type.Field("wave", &WaveBucketItem::wave).Required().Shorthand();
    type.Field("itemTag", &WaveBucketItem::itemTag);
}

void WaveBucket::Describe(Type<WaveBucket>& type) {
    type.Field("waves", &WaveBucket::waves);
    type.Rule(&WaveBucket::CheckWaves);
}

void WaveBucket::CheckWaves(Problems& problems) const {
    if (waves.empty()) problems.push_back("a wave bucket needs waves");
    // The null test comes first so that IsBossWave is read only from a real wave. Several boss
    // waves still give a single message.
    if (std::ranges::any_of(waves, [](const WaveBucketItem& item) { return item.wave && item.wave->IsBossWave; }))
        problems.push_back("a boss wave belongs in a plan's specificWaves, not in a bucket");
}

void WaveDifficultySpecific::Describe(Type<WaveDifficultySpecific>& type) {
    type.Field("SpecificWaveNumber", &WaveDifficultySpecific::SpecificWaveNumber);
    type.Field("Wave", &WaveDifficultySpecific::Wave).Required();
    type.Field("ApplyEnemyTagOverrides", &WaveDifficultySpecific::ApplyEnemyTagOverrides);
}

void WaveDifficultyCadence::Describe(Type<WaveDifficultyCadence>& type) {
    using Self = WaveDifficultyCadence;
    type.Field("useNormalizedDifficulty", &Self::useNormalizedDifficulty);
    type.Field("difficulties", &Self::difficulties);
    type.Field("overrideEnemyDifficulty", &Self::overrideEnemyDifficulty);
    type.Field("addToEnemyDifficulty", &Self::addToEnemyDifficulty);
    type.Field("enemyDifficulties", &Self::enemyDifficulties);
    type.Field("specificWaves", &Self::specificWaves);
    type.Rule(&Self::CheckLists);
}

void WaveDifficultyCadence::CheckLists(Problems& problems) const {
    if (difficulties.empty()) problems.push_back("a plan needs difficulties");
    // Without either switch the slots keep their own difficulty, so the list may then be left out.
    if ((overrideEnemyDifficulty || addToEnemyDifficulty) && enemyDifficulties.empty())
        problems.push_back("a plan that changes the enemies needs enemyDifficulties");
}

const WaveDifficultySpecific* WaveDifficultyCadence::FindSpecific(int waveID) const {
    // The first match wins, so a second entry for the same wave number is not found. The result
    // points into specificWaves and holds only while that list is unchanged.
    const auto found = std::ranges::find(specificWaves, waveID, &WaveDifficultySpecific::SpecificWaveNumber);
    return found == specificWaves.end() ? nullptr : &*found;
}

WaveBucket::WaveDifficulty WaveDifficultyCadence::DifficultyOf(int waveID) const {
    // The wave ID is the index itself, and waves past the end stay on the last entry: with three
    // difficulties, wave ID 7 reads index 2.
    return difficulties.empty() ? WaveBucket::WaveDifficulty::Easy : AtClamped(difficulties, waveID);
}

WaveBucket::WaveDifficulty WaveDifficultyCadence::DifficultyAt(float completion) const {
    return EntryAt(difficulties, completion);
}

EnemyBucket::EnemyDifficulty WaveDifficultyCadence::EnemyDifficultyAt(float completion) const {
    return EntryAt(enemyDifficulties, completion);
}

}  // namespace vmag
