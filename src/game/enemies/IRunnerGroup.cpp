/*
 * Wakes its enemies together whenever it is enabled, and switches itself off once it has sunk
 * below a fixed height. Movement comes from whoever calls UpdatePosition, as OnFrame does not.
 */
#include "game/enemies/IRunnerGroup.h"

#include "game/enemies/IRunnerEnemy.h"

namespace vmag {

REGISTER_TYPE(IRunnerGroup);

void IRunnerGroup::Describe(Type<IRunnerGroup>& type) {
    type.Field("Speed", &IRunnerGroup::Speed);
    type.Field("GroupEnemies", &IRunnerGroup::GroupEnemies);
    type.Operation("UpdatePosition", &IRunnerGroup::UpdatePosition);
    type.Operation("UpdateBonusHealth", &IRunnerGroup::UpdateBonusHealth);
}

void IRunnerGroup::UpdateBonusHealth(int /*bonusHealth*/) {
    Log::Warning("Legacy method being called. UpdateBonusHealth.");
}

void IRunnerGroup::OnEnable() {
    // The search runs while the list is empty; later enablings reuse what it found.
    if (GroupEnemies.empty()) GroupEnemies = Owner().GetAllInChildren<IRunnerEnemy>(Search::WithInactive);
    for (const Ref<IRunnerEnemy>& enemy : GroupEnemies) {
        enemy->Owner().SetActive(true);
        enemy->ResetValues(-1, {}, -1);
    }
}

void IRunnerGroup::OnFrame() {
    constexpr float kLowest = -10;
    if (Position().y < kLowest) Owner().SetActive(false);
}

}  // namespace vmag
