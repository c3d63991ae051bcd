#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class W_WaveController;

// The steps by which regular enemies toughen through a level. An empty table leaves them as they are.
class IntraLevelEnemyScaleStorage : public Asset {
public:
    struct EnemyHealthMultiplier {
        // Counted from 0.
        int wave = 0;
        float multiplier = 1;

        static void Describe(Type<EnemyHealthMultiplier>& type);
    };

    std::vector<EnemyHealthMultiplier> enemyHealthMultipliers;

    int GetWave(int currentID) const { return Entry(currentID).wave; }
    float GetMultiplier(int currentID) const { return Entry(currentID).multiplier; }
    int GetNextID(int currentID) const {
        return currentID + 1 < Count(enemyHealthMultipliers) ? currentID + 1 : currentID;
    }

    static void Describe(Type<IntraLevelEnemyScaleStorage>& type);

private:
    EnemyHealthMultiplier Entry(int id) const;
};

// Says how much health a regular enemy has in the current wave. It takes one step of its table a wave at most.
class IntraLevelEnemyHealthScaler : public Component {
public:
    static inline Ref<IntraLevelEnemyHealthScaler> Instance;

    Ref<IntraLevelEnemyScaleStorage> scaleStorage;
    // Found in the scene when not given.
    Ref<W_WaveController> waveController;

    int GetWantedHealth(int enemyTypeID) const;

    static void Describe(Type<IntraLevelEnemyHealthScaler>& type);

private:
    // Pools make their enemies before the ordinary components start.
    void OnWake() override { Instance = this; }
    void OnStart() override;
    void OnDisable() override;
    void OnWaveChange();

    int currentScaleID = 0;
    int nextWaveLevelID = 1;
};

}  // namespace vmag
