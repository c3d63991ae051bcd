#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "game/waves/WaveDifficultyCadence.h"

namespace vmag {

// Holds a collection for each difficulty, and the bucket last drawn from each.
template <class Collection, class Bucket>
class BucketHandler : public Component {
public:
    Ref<Collection> EasyBuckets;
    Ref<Collection> MediumBuckets;
    Ref<Collection> HardBuckets;
    Ref<Collection> VeryHardBuckets;

    // The easy one for an unknown difficulty.
    Ref<Bucket> GetBucketFromID(int ID) const { return m_drawn[HasIndex(m_drawn, ID) ? ID : 0]; }

protected:
    template <class Handler>
    static void DescribeCollections(Type<Handler>& type) {
        type.Field("EasyBuckets", &BucketHandler::EasyBuckets).Required();
        type.Field("MediumBuckets", &BucketHandler::MediumBuckets).Required();
        type.Field("HardBuckets", &BucketHandler::HardBuckets).Required();
        type.Field("VeryHardBuckets", &BucketHandler::VeryHardBuckets).Required();
    }

    void DrawBuckets() {
        m_drawn = {EasyBuckets->GetRandomBucket(), MediumBuckets->GetRandomBucket(), HardBuckets->GetRandomBucket(),
                   VeryHardBuckets->GetRandomBucket()};
    }

private:
    // The wave controller draws its waves when it starts.
    bool StartsEarly() const override { return true; }

    std::array<Ref<Bucket>, kBucketDifficulties> m_drawn;
};

// Deals a level's waves from shuffled decks, as the level's plan says.
class WaveBucketHandler : public BucketHandler<WaveBucketCollection, WaveBucket> {
public:
    static inline Ref<WaveBucketHandler> Instance;

    // The selected stage's plan replaces it.
    Ref<WaveDifficultyCadence> DifficultyCadence;

    bool UseNormalizedDifficulty() const { return DifficultyCadence && DifficultyCadence->useNormalizedDifficulty; }
    bool IsSpecificWave(int ID) const { return DifficultyCadence->FindSpecific(ID) != nullptr; }
    Ref<W_Wave> GetSpecificWave(int ID) const;
    bool ApplyEnemyTagOverrides(int waveID) const;
    Ref<W_Wave> GetWave(int waveID) { return TakeWave(DifficultyCadence->DifficultyOf(waveID)); }
    Ref<W_Wave> GetWaveNormalized(float completionPercent) {
        return TakeWave(DifficultyCadence->DifficultyAt(completionPercent));
    }
    // The plan's, as of two waves ago.
    EnemyBucket::EnemyDifficulty GetEnemyDifficulty() const;

    static void Describe(Type<WaveBucketHandler>& type);

private:
    void OnStart() override;
    Ref<W_Wave> TakeWave(WaveBucket::WaveDifficulty difficulty);

    WaveBucket::WaveDifficulty currentDifficulty = WaveBucket::WaveDifficulty::Easy;
    // What is left of the deck.
    std::vector<Ref<W_Wave>> randomBucket;
};

// One enemy of each type, so that like slots of a formation look alike.
struct StaticTags {
    std::string defaultTag;
    std::string shooterTag;
    std::string attackerTag;
    std::string specialTag;

    const std::string& GetTagFromType(EnemyBucket::EnemyType enemyType) const;
};

// Chooses the enemy for a slot's difficulty and type.
class EnemyBucketHandler : public BucketHandler<EnemyBucketCollection, EnemyBucket> {
public:
    static inline Ref<EnemyBucketHandler> Instance;

    // When a refresh also draws new buckets: always or on every `xWaves`-th wave, but not before wave `yWave`.
    bool newBucketsEveryWave = false;
    bool newBucketsEveryXWaves = false;
    int xWaves = 3;
    bool newBucketsAfterYWave = false;
    int yWave = 10;

    void RefreshStaticTags();
    std::string GetStaticEnemyTag(EnemyBucket::EnemyDifficulty difficulty, EnemyBucket::EnemyType enemyType) const;
    std::string GetRandomEnemyTag(EnemyBucket::EnemyDifficulty difficulty, EnemyBucket::EnemyType enemyType) const;

    static void Describe(Type<EnemyBucketHandler>& type);

private:
    void OnStart() override;
    void CheckForNewBucket();

    std::array<StaticTags, kBucketDifficulties> staticTags;
};

}  // namespace vmag
