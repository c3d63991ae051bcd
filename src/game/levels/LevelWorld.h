#pragma once

#include "game/levels/LevelStage.h"

namespace vmag {

namespace Beamable {
class World;
}

// The stages in their order, and how much harder they are for a player who comes too weak.
class LevelWorld : public LevelObjectBase {
public:
    Ref<Beamable::World> beamableWorldAsset;
    // A player this far below a stage's wanted power meets the full difficulty multiplier.
    int MaxPlayerPowerDifference = 5;
    float MaxDifficultyMultipler = 1;
    std::vector<Ref<LevelStage>> Stages;

    // Overwrites the world's settings and stages with those of its record.
    void ImportBeamableData();

    static void Describe(Type<LevelWorld>& type);

private:
    void CheckStages(Problems& problems) const;
};

// Holds the world that all copies of the level loader share.
class LevelWorldStorage : public Asset {
public:
    Ref<LevelWorld> World;

    static void Describe(Type<LevelWorldStorage>& type);
};

}  // namespace vmag
