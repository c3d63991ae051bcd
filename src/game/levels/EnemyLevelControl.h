#pragma once

#include "game/common/SingletonDataAsset.h"

namespace vmag {

// Turns an enemy type and a level into a maximum health.
class EnemyLevelControl : public SingletonDataAsset<EnemyLevelControl> {
public:
    // health = IntendedSTK x (HealthBase + EnemyCoefficier x level ^ HealthIncreaseFactor)
    struct EnemyInfo {
        int ID = 0;
        float IntendedSTK = 0;
        float HealthIncreaseFactor = 0;
        float EnemyCoefficier = 0;

        static void Describe(Type<EnemyInfo>& type);
    };

    // Weakens an enemy that the player's best weapon out-levels, by a share of a lower level's health.
    bool UseOverpoweredCalculation = false;
    float OverpowerFactor = 0;
    int MaxLevelDifference = 5;
    int HealthBase = 32;
    // By type id.
    std::vector<EnemyInfo> Enemies;

    int GetEnemyHealth(int EnemyID, int EnemyLevel, bool doOverpoweredCheck) const;

    static void Describe(Type<EnemyLevelControl>& type);
};

}  // namespace vmag
