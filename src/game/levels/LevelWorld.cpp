/*
 * Checks that stages are numbered by position, and copies a world record over the world and its
 * stages.
 */
#include "game/levels/LevelWorld.h"

#include "engine/content/Content.h"
#include "engine/core/Lists.h"
#include "game/levels/WorldRecords.h"

namespace vmag {

REGISTER_TYPE(LevelWorld);
REGISTER_TYPE(LevelWorldStorage);

void LevelWorld::Describe(Type<LevelWorld>& type) {
    type.Base<LevelObjectBase>();
    type.Field("beamableWorldAsset", &LevelWorld::beamableWorldAsset);
    type.Field("MaxPlayerPowerDifference", &LevelWorld::MaxPlayerPowerDifference);
    type.Field("MaxDifficultyMultipler", &LevelWorld::MaxDifficultyMultipler);
    type.Field("Stages", &LevelWorld::Stages);
    type.Rule(&LevelWorld::CheckStages);
}

void LevelWorldStorage::Describe(Type<LevelWorldStorage>& type) {
    type.Field("World", &LevelWorldStorage::World).Required();
}

// Saved wins are looked up by these numbers.
void LevelWorld::CheckStages(Problems& problems) const {
    for (int i = 0; i < Count(Stages); ++i) {
        // An empty slot is reported too. LevelLoader reads saved wins before it renumbers the
        // stages, so the authored numbers must already be right.
        if (!Stages[i] || Stages[i]->StageNumber != i)
            problems.push_back(fmt::format("stage {0} needs StageNumber {0}", i));
    }
}

void LevelWorld::ImportBeamableData() {
    Guarded(this, [this] {
        const Beamable::World& record = *beamableWorldAsset;
        Name = record.Name;
        Difficulties = record.difficulty;
        MaxPlayerPowerDifference = record.maxPowerDifference;
        MaxDifficultyMultipler = record.maxDifficultyMultiplier;
        for (int i = 0; i < Count(record.stages); ++i) {
            if (HasIndex(Stages, i)) {
                // Updating in place keeps the stage's wins and every reference to it. Stages
                // beyond the record's end stay: with 5 stages and a record of 3, the last 2 are
                // unchanged.
                Stages[i]->AssignFromData(record.stages[i]);
            } else {
                // Content takes over ownership and the list keeps a reference. The new stage has
                // number 0 until LevelLoader::SetStageNum runs.
                Stages.emplace_back(
                    static_cast<LevelStage&>(Content::Adopt(std::make_unique<LevelStage>(record.stages[i]))));
            }
        }
    });
}

}  // namespace vmag
