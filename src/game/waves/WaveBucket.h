/*
 * Groups waves by difficulty, so that a level can draw a random wave from the bucket it wants.
 */
#pragma once

#include "game/waves/Bucket.h"

namespace vmag {

class W_Wave;

// Content: the wave alone will do.
struct WaveBucketItem : BucketItem {
    Ref<W_Wave> wave;

    Ref<W_Wave> Wave() const { return wave; }
    // Returns the new wave, not the one it replaces.
    Ref<W_Wave> ChangeWave(Ref<W_Wave> toWave) { return wave = toWave; }

    static void Describe(Type<WaveBucketItem>& type);
};

// Waves of about one difficulty.
class WaveBucket : public Asset {
public:
    enum class WaveDifficulty { Easy, Medium, Hard, VeryHard };

    std::vector<WaveBucketItem> waves;

    // Remembers no earlier draws, so the same wave can come twice in a row.
    Ref<W_Wave> GetRandomWave() const { return Random::Pick(waves).wave; }

    static void Describe(Type<WaveBucket>& type);

private:
    void CheckWaves(Problems& problems) const;
};

class WaveBucketCollection : public BucketCollection<WaveBucketCollection, WaveBucket> {};

}  // namespace vmag
