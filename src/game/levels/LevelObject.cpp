/*
 * Registers the assets that hold wave lists; the order of AllLevels matters, since stage records
 * refer to its entries by index.
 */
#include "game/levels/LevelObject.h"

#include "game/waves/W_Wave.h"

namespace vmag {

REGISTER_TYPE(LevelObject);
REGISTER_TYPE(LevelStorageManager);

void LevelObject::Describe(Type<LevelObject>& type) {
    type.Field("WavesInLevel", &LevelObject::WavesInLevel);
}

void LevelStorageManager::Describe(Type<LevelStorageManager>& type) {
    type.Field("AllLevels", &LevelStorageManager::AllLevels);
}

}  // namespace vmag
