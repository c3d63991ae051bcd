/*
 * Plain data for worlds, their stages and the energy settings, each type with a Describe that
 * lists its fields. A World holds its stages by value, and each stage carries its own difficulty
 * beside the world's.
 */
#pragma once

#include "game/levels/LevelStage.h"

// Records that can overwrite a world's settings.
namespace vmag {

struct StageLevelDataRef {
    std::string stageName;
    // An index into the registry of wave lists.
    int stageID = 0;

    static void Describe(Type<StageLevelDataRef>& type);
};

struct StageData {
    std::string Name;
    StageLevelDataRef levelData;
    int EnemyLevel = 0;
    LevelDifficulty difficulty;

    StageData() = default;
    explicit StageData(const LevelStage& stage);

    static void Describe(Type<StageData>& type);
};

class EnergySettings : public Asset {
public:
    int maxEnergy = 100;
    double energyRechargeRate = 120;
    int energyPerRecharge = 5;

    static void Describe(Type<EnergySettings>& type);
};

// Adds no field of its own. Whatever the base describes is taken over, so a field added there
// reaches both types.
class EnergySettingsRef : public EnergySettings {
public:
    static void Describe(Type<EnergySettingsRef>& type) { type.Base<EnergySettings>(); }
};

namespace Beamable {

class World : public Asset {
public:
    // The values count from 0 in this order, so an entry inserted before others shifts their
    // numbers.
    enum class worldBackgroundType { Desert, Snow, Grass };

    std::string recordId;
    int ID = 0;
    std::string Name;
    worldBackgroundType worldType = worldBackgroundType::Desert;
    int maxPowerDifference = 0;
    float maxDifficultyMultiplier = 0;
    LevelDifficulty difficulty;
    std::vector<StageData> stages;

    static void Describe(Type<World>& type);
};

}  // namespace Beamable
}  // namespace vmag
