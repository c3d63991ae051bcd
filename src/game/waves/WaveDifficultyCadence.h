#pragma once

#include "game/waves/EnemyBucket.h"
#include "game/waves/WaveBucket.h"

namespace vmag {

// A wave that a plan fixes instead of drawing it. Content: [number from 0, wave].
struct WaveDifficultySpecific {
    int SpecificWaveNumber = 0;
    Ref<W_Wave> Wave;
    bool ApplyEnemyTagOverrides = false;

    static void Describe(Type<WaveDifficultySpecific>& type);
};

// A level's plan: which bucket each of its waves, and their enemies, come from.
class WaveDifficultyCadence : public Asset {
public:
    // Spreads `difficulties` over the level; otherwise there is one for each wave, and the last repeats.
    bool useNormalizedDifficulty = false;
    std::vector<WaveBucket::WaveDifficulty> difficulties;
    // `enemyDifficulties` is spread over the level, and replaces the slots' own or only raises them.
    bool overrideEnemyDifficulty = false;
    bool addToEnemyDifficulty = false;
    std::vector<EnemyBucket::EnemyDifficulty> enemyDifficulties;
    std::vector<WaveDifficultySpecific> specificWaves;

    // Null for a wave that is drawn.
    const WaveDifficultySpecific* FindSpecific(int waveID) const;
    WaveBucket::WaveDifficulty DifficultyOf(int waveID) const;
    WaveBucket::WaveDifficulty DifficultyAt(float completion) const;
    EnemyBucket::EnemyDifficulty EnemyDifficultyAt(float completion) const;

    static void Describe(Type<WaveDifficultyCadence>& type);

private:
    void CheckLists(Problems& problems) const;
};

}  // namespace vmag
