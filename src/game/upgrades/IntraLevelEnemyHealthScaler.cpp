/*
 * Scales enemy health by a multiplier that follows the wave number. The scaler listens to the wave
 * controller and walks through the table of multipliers, and GetWantedHealth applies the current
 * one to the health from EnemyLevelControl. Without a controller the first entry stays in force.
 */
#include "game/upgrades/IntraLevelEnemyHealthScaler.h"

#include "game/levels/EnemyLevelControl.h"
#include "game/waves/W_WaveController.h"

namespace vmag {

REGISTER_TYPE(IntraLevelEnemyScaleStorage);
REGISTER_TYPE(IntraLevelEnemyHealthScaler);

void IntraLevelEnemyScaleStorage::EnemyHealthMultiplier::Describe(Type<EnemyHealthMultiplier>& type) {
    type.Field("wave", &EnemyHealthMultiplier::wave);
    type.Field("multiplier", &EnemyHealthMultiplier::multiplier);
}

void IntraLevelEnemyScaleStorage::Describe(Type<IntraLevelEnemyScaleStorage>& type) {
    type.Field("enemyHealthMultipliers", &IntraLevelEnemyScaleStorage::enemyHealthMultipliers);
}

IntraLevelEnemyScaleStorage::EnemyHealthMultiplier IntraLevelEnemyScaleStorage::Entry(int id) const {
    // An empty table yields wave 0 and multiplier 1; an id outside the table is clamped to the
    // nearest entry.
    return enemyHealthMultipliers.empty() ? EnemyHealthMultiplier() : AtClamped(enemyHealthMultipliers, id);
}

void IntraLevelEnemyHealthScaler::Describe(Type<IntraLevelEnemyHealthScaler>& type) {
    type.Field("scaleStorage", &IntraLevelEnemyHealthScaler::scaleStorage).Required();
    type.Field("waveController", &IntraLevelEnemyHealthScaler::waveController);
    type.State("currentScaleID", &IntraLevelEnemyHealthScaler::currentScaleID);
    type.Operation("GetWantedHealth", &IntraLevelEnemyHealthScaler::GetWantedHealth);
}

void IntraLevelEnemyHealthScaler::OnStart() {
    if (!waveController) waveController = Find<W_WaveController>();
    if (waveController) waveController->OnWaveChanged.Subscribe(this, &IntraLevelEnemyHealthScaler::OnWaveChange);
}

void IntraLevelEnemyHealthScaler::OnDisable() {
    if (waveController) waveController->OnWaveChanged.Unsubscribe(this);
}

void IntraLevelEnemyHealthScaler::OnWaveChange() {
    // Only the next entry is tested, so the table must be ordered by wave. With entries for waves
    // 0, 3 and 6, wave 3 makes entry 1 current and entry 2 next.
    if (waveController->CurrentWaveID < scaleStorage->GetWave(nextWaveLevelID)) return;
    currentScaleID = nextWaveLevelID;
    // At the last entry the id stays put, and later waves select the same entry again.
    nextWaveLevelID = scaleStorage->GetNextID(nextWaveLevelID);
}

int IntraLevelEnemyHealthScaler::GetWantedHealth(int enemyTypeID) const {
    const int health = EnemyLevelControl::Instance()->GetEnemyHealth(enemyTypeID, 0, false);
    // Rounds down: 15 health at 1.5 gives 22.
    return FloorToInt(scaleStorage->GetMultiplier(currentScaleID) * static_cast<float>(health));
}

}  // namespace vmag
