/*
 * Gives the fields of the world, stage and energy records the names they are described by, and
 * builds a stage record from a LevelStage. A World reaches its stages through their own
 * descriptions, down to the name and index of the wave list.
 */
#include "game/levels/WorldRecords.h"

#include "game/levels/LevelObject.h"

namespace vmag {

void StageLevelDataRef::Describe(Type<StageLevelDataRef>& type) {
    type.Field("stageName", &StageLevelDataRef::stageName);
    type.Field("stageID", &StageLevelDataRef::stageID);
}

// A stage without data gets an empty stageName. stageID is not taken from the stage and keeps its
// default of 0.
StageData::StageData(const LevelStage& stage)
    : Name(stage.Name),
      levelData{stage.Data ? stage.Data->name : ""},
      EnemyLevel(stage.EnemyLevel),
      difficulty(stage.Difficulties) {}

void StageData::Describe(Type<StageData>& type) {
    type.Field("Name", &StageData::Name);
    type.Field("levelData", &StageData::levelData);
    type.Field("EnemyLevel", &StageData::EnemyLevel);
    type.Field("difficulty", &StageData::difficulty);
}

REGISTER_TYPE(EnergySettings);
REGISTER_TYPE(EnergySettingsRef);

void EnergySettings::Describe(Type<EnergySettings>& type) {
    type.Field("maxEnergy", &EnergySettings::maxEnergy);
    type.Field("energyRechargeRate", &EnergySettings::energyRechargeRate);
    type.Field("energyPerRecharge", &EnergySettings::energyPerRecharge);
}

namespace Beamable {

REGISTER_TYPE(World);

void World::Describe(Type<World>& type) {
    // "Id" and "ID" differ only in case: the first is the text recordId, the second the number.
    type.Field("Id", &World::recordId);
    type.Field("ID", &World::ID);
    type.Field("Name", &World::Name);
    type.Field("worldType", &World::worldType);
    type.Field("maxPowerDifference", &World::maxPowerDifference);
    type.Field("maxDifficultyMultiplier", &World::maxDifficultyMultiplier);
    type.Field("difficulty", &World::difficulty);
    type.Field("stages", &World::stages);
}

}  // namespace Beamable
}  // namespace vmag
