/*
 * Chooses which wave comes next and which enemies fill it. Both handlers draw one bucket for each
 * difficulty when they start. WaveBucketHandler then deals waves from a shuffled deck of the
 * bucket that the plan's difficulty points to, while EnemyBucketHandler picks tags, either afresh
 * for each call or from a set that RefreshStaticTags fixes until the next refresh. That set has to
 * be refreshed once before GetStaticEnemyTag is of use.
 */
#include "game/waves/BucketHandlers.h"

#include "game/levels/LevelLoader.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr int kEnemyDifficultyLag = 2;

RandomGenerator g_decks{"wave decks"};

}  // namespace

REGISTER_TYPE(WaveBucketHandler);

void WaveBucketHandler::Describe(Type<WaveBucketHandler>& type) {
    type.Field("DifficultyCadence", &WaveBucketHandler::DifficultyCadence).Required();
    type.Property("EnemyDifficulty", &WaveBucketHandler::GetEnemyDifficulty);
    DescribeCollections(type);
}

void WaveBucketHandler::OnStart() {
    Instance = this;
    const Ref<LevelStage> stage = LevelLoader::SelectedStage();
    // A stage without a plan of its own leaves the authored one in place.
    if (stage && stage->DifficultyCadence) DifficultyCadence = stage->DifficultyCadence;
    DrawBuckets();
}

Ref<W_Wave> WaveBucketHandler::GetSpecificWave(int ID) const {
    const WaveDifficultySpecific* specific = DifficultyCadence->FindSpecific(ID);
    return specific ? specific->Wave : nullptr;
}

bool WaveBucketHandler::ApplyEnemyTagOverrides(int waveID) const {
    const WaveDifficultySpecific* specific = DifficultyCadence->FindSpecific(waveID);
    return specific && specific->ApplyEnemyTagOverrides;
}

EnemyBucket::EnemyDifficulty WaveBucketHandler::GetEnemyDifficulty() const {
    const Ref<W_WaveController> waves = W_WaveController::Instance;
    return DifficultyCadence->EnemyDifficultyAt(waves ? waves->CompletionPlus(-kEnemyDifficultyLag) : 0);
}

Ref<W_Wave> WaveBucketHandler::TakeWave(WaveBucket::WaveDifficulty difficulty) {
    // A change of difficulty throws the rest of the deck away, so going from Easy to Medium and
    // back begins a fresh Easy deck.
    if (std::exchange(currentDifficulty, difficulty) != difficulty) randomBucket.clear();
    const Ref<WaveBucket> bucket = GetBucketFromID(static_cast<int>(difficulty));
    // Refilled only when empty, so a bucket of 3 waves deals each once before the fourth call
    // shuffles them again.
    if (randomBucket.empty() && bucket) {
        for (const WaveBucketItem& item : bucket->waves) randomBucket.push_back(item.wave);
        g_decks.Shuffle(randomBucket);
    }
    // Still empty when there is no bucket or it lists no waves; the caller then gets none.
    if (randomBucket.empty()) return {};
    const Ref<W_Wave> wave = randomBucket.back();
    randomBucket.pop_back();
    return wave;
}

const std::string& StaticTags::GetTagFromType(EnemyBucket::EnemyType enemyType) const {
    switch (enemyType) {
        case EnemyBucket::EnemyType::Shooter: return shooterTag;
        case EnemyBucket::EnemyType::Attacker: return attackerTag;
        case EnemyBucket::EnemyType::Special: return specialTag;
        default: return defaultTag;
    }
}

REGISTER_TYPE(EnemyBucketHandler);

void EnemyBucketHandler::Describe(Type<EnemyBucketHandler>& type) {
    DescribeCollections(type);
    type.Field("newBucketsEveryWave", &EnemyBucketHandler::newBucketsEveryWave);
    type.Field("newBucketsEveryXWaves", &EnemyBucketHandler::newBucketsEveryXWaves);
    type.Field("xWaves", &EnemyBucketHandler::xWaves);
    type.Field("newBucketsAfterYWave", &EnemyBucketHandler::newBucketsAfterYWave);
    type.Field("yWave", &EnemyBucketHandler::yWave);
}

void EnemyBucketHandler::OnStart() {
    Instance = this;
    DrawBuckets();
}

void EnemyBucketHandler::CheckForNewBucket() {
    const Ref<W_WaveController> waves = W_WaveController::Instance;
    // Holds back both switches below: with yWave at 10 and xWaves at 3, the draw on every third
    // wave first comes on wave 12.
    if (newBucketsAfterYWave && waves && waves->CurrentWaveID < yWave) return;
    // With xWaves at 3 this holds on waves 3, 6 and 9. Wave 0 is kept out although 0 % 3 is 0, and
    // the test of xWaves avoids dividing by 0.
    const bool isXthWave = waves && waves->CurrentWaveID >= 1 && xWaves != 0 && waves->CurrentWaveID % xWaves == 0;
    if (newBucketsEveryWave || (newBucketsEveryXWaves && isXthWave)) DrawBuckets();
}

void EnemyBucketHandler::RefreshStaticTags() {
    // Comes first, so the tags are picked from any newly drawn buckets.
    CheckForNewBucket();
    for (int i = 0; i < kBucketDifficulties; ++i) {
        using enum EnemyBucket::EnemyType;
        const auto difficulty = static_cast<EnemyBucket::EnemyDifficulty>(i);
        staticTags[i] = {GetRandomEnemyTag(difficulty, Default), GetRandomEnemyTag(difficulty, Shooter),
                         GetRandomEnemyTag(difficulty, Attacker), GetRandomEnemyTag(difficulty, Special)};
    }
}

std::string EnemyBucketHandler::GetStaticEnemyTag(EnemyBucket::EnemyDifficulty difficulty,
                                                  EnemyBucket::EnemyType enemyType) const {
    // An unknown difficulty throws here, while GetRandomEnemyTag falls back to the easy bucket.
    return staticTags.at(static_cast<int>(difficulty)).GetTagFromType(enemyType);
}

std::string EnemyBucketHandler::GetRandomEnemyTag(EnemyBucket::EnemyDifficulty difficulty,
                                                  EnemyBucket::EnemyType enemyType) const {
    const Ref<EnemyBucket> bucket = GetBucketFromID(static_cast<int>(difficulty));
    return bucket ? bucket->GetRandomTag(enemyType) : "";
}

}  // namespace vmag
