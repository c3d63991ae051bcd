// How an enemy is hit, and what its death leaves.
#include "engine/animation/Animator.h"
#include "game/enemies/Combat.h"
#include "game/enemies/EnemyEventManager.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/hud/DamageNumPop3.h"
#include "game/loot/BadLuckProtector.h"
#include "game/loot/ChompChargePickup.h"
#include "game/onboarding/ControlOnboarding.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

// Rounds up, so a partial reduction never swallows a hit: 10 at a reduction of 0.75 gives 2.5 and
// deals 3. A reduction of 1 or more gives 0, which TakeDamage then drops.
int ReduceDuringIntro(int amount) {
    const Ref<W_WaveController> waves = W_WaveController::Instance;
    if (!waves) return amount;
    return waves->introDamageReduction >= 1 ? 0 : CeilToInt((1 - waves->introDamageReduction) * amount);
}

// The tutorial about charge needs a full charge to be lying there.
int CountChargePieces() {
    constexpr int kMostPieces = 3;
    const Ref<ControlOnboarding> tutorial = ControlOnboarding::Instance;
    const bool teaching =
        tutorial && tutorial->m_controlTutorialCompleted && !tutorial->m_chargePickupTutorialCompleted;
    return teaching ? kMostPieces : Random::Range(1, kMostPieces + 1);
}

}  // namespace

void IRunnerEnemy::TakeDamage(int amount, bool chomped, bool isCrit, bool isHeadShot) {
    if (m_dying || IsInactive()) return;
    // Chomps and head shots keep their full damage during the intro.
    if (!chomped && !isHeadShot && !IsCompletedIntro) amount = ReduceDuringIntro(amount);
    if (amount < 1) return;

    Hurt(amount);
    // Shown before the kill check, so that a killing hit has its number too.
    if (const Ref<Object> number = SpawnEffect(kDamageNumberTag, Position())) {
        number->Get<DamageNumPop3>()->PopDamage(Owner(), amount, isCrit, isHeadShot);
    }

    // With a ratio of 0.05 and a maximum of 200, a hit that leaves 10 or less kills.
    if (executionRatio * health->maxHealth >= health->currentHealth) {
        if (isCrit || isHeadShot) GameManager::Instance->ShakeCamera(2, 0.25f);
        return KillEnemy(true, chomped);
    }
    if (chomped && isUsingKnockBack) {
        StartKnockback();
    } else if (animator) {
        animator->SetTrigger("Damaged");
    }
    // Runs after a knockback as well. The dive is then set up, but UpdateMovement holds it back
    // until the knockback is over.
    DiveIfProvoked();
}

// Unlike a shot, a beam tick ignores the intro reduction and executionRatio and shows no number;
// it kills only when health reaches 0.
void IRunnerEnemy::TakeDamage(int amount, float tickTime, float minDamageScale, float maxDamageScale, float maxTime) {
    if (m_dying || IsInactive()) return;
    Hurt(BeamDamage(laserDamageTimer, amount, tickTime, minDamageScale, maxDamageScale, maxTime));
    if (IsDead()) return KillEnemy(true, false);
    if (animator) animator->SetTrigger("Damaged");
    DiveIfProvoked();
}

void IRunnerEnemy::Hurt(int amount) {
    if (W_WaveController::Instance) W_WaveController::Instance->AddToCurrentWaveDamage(amount);
    health->DoDamage(amount, true, true);
}

void IRunnerEnemy::DiveIfProvoked() {
    std::optional<Vec3> target = PlayerPosition();
    if (!attackWhenHurt || IsAttacking || IsCharging || !target) return;
    // Taken before y is replaced, so it is the true line to the player. From (0, 4) to a player at
    // (0, -4) it is (0, -1), and an offset of 1 sends an ordinary dive on to (0, -5).
    const Vec3 direction = Normalized(*target - Position());
    if (attackXOnly) target->y = kColumnDiveLine + attackOffset;
    StartAttack(*target + direction * attackOffset, attackSpeed);
}

// Rewards come first, while the formation and enemyID are still set for whoever handles the death.
// The formation is then told with the old ID, before that becomes -1, and deactivation comes last
// because it ends this life.
void IRunnerEnemy::KillEnemy(bool byPlayer, bool chomped) {
    if (m_dying || IsInactive()) return;
    // Its own death events may hit it again.
    m_dying = true;
    killedByPlayer = byPlayer;
    if (byPlayer) RewardKill(chomped);

    // parentPattern is emptied before the call, so anything RemoveEnemy sets off already sees an
    // enemy without a formation.
    if (const Ref<P_ScenePattern> formation = std::exchange(parentPattern, {})) formation->RemoveEnemy(*this, enemyID);
    RecallMarker();
    attackWhenHurt = useScroller = IsCharging = false;
    knockBackState = kSteady;
    enemyID = -1;
    chompRangeFlag = ChompRangeFlag::Removed;
    Owner().SetActive(false);
}

void IRunnerEnemy::RewardKill(bool chomped) {
    if (eventManager) eventManager->ActiveDeathEvent();
    // A level-up replaces the ordinary drops. A chomped enemy can still leave health but no charge
    // pieces.
    if (BadLuckProtector::instance && BadLuckProtector::instance->OnEnemyKill()) {
        if (W_WaveController::Instance) W_WaveController::Instance->SpawnPowerup(kLevelUpTag, Position());
    } else {
        DropHealth();
        if (!chomped) DropChargePieces();
    }
    GameManager::Instance->OnEnemyDeath(*this, chomped);
    PlayEffect(delayDeathEffect, Position());
}

void IRunnerEnemy::DropHealth() {
    constexpr float kHealthDropChance = 0.05f;
    constexpr float kHealthDropLife = 15;
    const Ref<Health> player = GameManager::Instance->playerHealth;
    // Health drops only for a player who is hurt, and then in about 5% of kills.
    if (!player || player->currentHealth >= player->maxHealth) return;
    if (Random::Fraction() <= kHealthDropChance && healthDrop) Destroy(Spawn(*healthDrop, Position()), kHealthDropLife);
}

void IRunnerEnemy::DropChargePieces() {
    const Ref<PlayerStats> player = PlayerStats::Instance;
    const Ref<EffectPooler> pool = EffectPooler::SharedInstance;
    if (!player || !pool || player->chargeFunctionality != PlayerStats::ChompChargeFunctionality::PickupCollect) return;

    const int count = CountChargePieces();
    for (int i = 0; i < count; ++i) {
        const Ref<Object> piece = pool->GetPooledObject(kChargePieceTag);
        const Ref<ChompChargePickup> pickup = piece ? piece->Get<ChompChargePickup>() : nullptr;
        // A pool with no piece to give ends the drop early, and the pieces already placed stay.
        if (!pickup) return;
        // Position and scale are set before activation, so a reused piece does not appear where it
        // last lay. Pieces land within a third of a unit of the enemy.
        piece->SetPosition(Position() + Vec3(Random::InUnitDisc() / 3.f, 0));
        piece->SetLocalScale(kOne * Random::Range(0.7f, 1.05f));
        piece->SetActive(true);
        pickup->SetSpawnedAmount(count);
    }
}

}  // namespace vmag
