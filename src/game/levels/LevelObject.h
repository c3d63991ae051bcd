#pragma once

#include "game/common/SingletonDataAsset.h"

namespace vmag {

class W_Wave;

// A stage's list of waves.
class LevelObject : public Asset {
public:
    std::vector<Ref<W_Wave>> WavesInLevel;

    static void Describe(Type<LevelObject>& type);
};

// The wave lists by the ids that world records use.
class LevelStorageManager : public SingletonDataAsset<LevelStorageManager> {
public:
    std::vector<Ref<LevelObject>> AllLevels;

    static void Describe(Type<LevelStorageManager>& type);
};

}  // namespace vmag
