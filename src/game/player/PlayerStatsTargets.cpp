/*
 * Keeps the lists of enemies in reach and picks from them. AddChompableEnemy fills the live list,
 * while a copy of it serves a running chomp; EnemiesInUse chooses between the two.
 * UpdateChompableEnemy prunes both, then sets the target and the group around it that a strike
 * bites. ForgetEnemy has to clear an enemy from all of these at once, since later steps still read
 * them.
 */
#include "game/bosses/BossHitBox.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"

// Which enemies are within the chomp's reach, and which of them it goes for.
namespace vmag {

namespace {

// Nothing this far away is ever the closest.
constexpr float kFarAway = 100;

}  // namespace

void PlayerStats::AddChompableEnemy(Ref<IRunnerEnemy> enemy) {
    if (!Contains(enemiesWithinChompRange, enemy)) enemiesWithinChompRange.push_back(enemy);
}

void PlayerStats::ForgetEnemy(Ref<IRunnerEnemy> enemy) {
    std::erase(enemiesWithinChompRange, enemy);
    std::erase(startChompEnemiesWithinChompRange, enemy);
    std::erase(enemyTakenChomp, enemy);
    std::erase(desireChompTargets, enemy);
    std::erase_if(markedEnemies, [&](const EnemyChompMark& mark) { return mark.enemy == enemy; });
    if (desireChompTarget == enemy) desireChompTarget = nullptr;
}

const std::vector<Ref<IRunnerEnemy>>& PlayerStats::EnemiesInUse() const {
    return IsChomping() ? startChompEnemiesWithinChompRange : enemiesWithinChompRange;
}

bool PlayerStats::IsPlayerChompAvailable() const {
    return !IsChomping() && HasChargeToStart() && (!enemiesWithinChompRange.empty() || IsBossWithin(chompBossRadius));
}

bool PlayerStats::HasEnemiesInChompRange() const {
    return !EnemiesInUse().empty() || IsAnyBossActive();
}

bool PlayerStats::HasTarget() const {
    // The boss counts from farther off here than in IsPlayerChompAvailable: with radii of 3 and 2
    // it is a target at 4 units, but does not make the chomp available there.
    return desireChompTarget || IsBossWithin(chompBossRadius + chompAOERadius);
}

void PlayerStats::UpdateChompableEnemy() {
    const bool inTouchChain = playerController && playerController->inChompChain;
    chompCurrentRadius = inTouchChain ? chompChainRadius : chompInitialRadius;

    Ref<IRunnerEnemy> closest;
    Ref<IRunnerEnemy> farthest;
    float closestDistance = kFarAway;
    float farthestDistance = 0;
    std::vector<Ref<IRunnerEnemy>> toRemoveEnemies;
    for (const auto enemy : EnemiesInUse()) {
        if (!IsAlive(enemy) || enemy->IsHazard || Contains(enemyTakenChomp, enemy)) {
            toRemoveEnemies.push_back(enemy);
            continue;
        }
        const float distance = Distance(Mouth(), enemy->Position());
        if (distance < closestDistance) std::tie(closest, closestDistance) = std::pair(enemy, distance);
        if (distance > farthestDistance) std::tie(farthest, farthestDistance) = std::pair(enemy, distance);
        if (distance > chompCurrentRadius + chompAOERadius) toRemoveEnemies.push_back(enemy);
    }
    // Removed only after the loop, which walks one of these very lists. An enemy dropped here
    // comes back into the live list through AddChompableEnemy.
    for (const auto enemy : toRemoveEnemies) {
        std::erase(enemiesWithinChompRange, enemy);
        std::erase(startChompEnemiesWithinChompRange, enemy);
    }

    // The first bite goes for the closest; Furthest takes effect once a chain is running.
    const bool goesFar = chompTargetSelect == ChompingTargetSelect::Furthest && (inTouchChain || inAutoChompChain);
    desireChompTarget = goesFar ? farthest : closest;
    desireChompTargets.clear();
    if (!desireChompTarget) return;

    desireChompTargets.push_back(desireChompTarget);
    // The group is measured from the target, not from the mouth, and the target comes first in it.
    for (const auto enemy : EnemiesInUse()) {
        if (enemy != desireChompTarget && Distance(enemy->Position(), desireChompTarget->Position()) < chompAOERadius) {
            desireChompTargets.push_back(enemy);
        }
    }
}

void PlayerStats::ChooseHitBox() {
    if (!enemyBoss || !HasChargeToStart()) return;
    // Starting at chompBossRadius makes it the limit too. If no remaining box is nearer,
    // desireHitBox keeps its earlier value.
    float closestDistance = chompBossRadius;
    for (const auto box : bossHitBoxes) {
        if (!box || box->hasDestroy) continue;
        const float distance = Distance(Mouth(), box->Position());
        if (distance < closestDistance) std::tie(desireHitBox, closestDistance) = std::pair(box, distance);
    }
}

}  // namespace vmag
