/*
 * Runs a chain of timed bites on top of the state and helpers of ChompBase. Each call of
 * UpdateAutoChomp advances a timer, and when the delay has passed it either ends the chain or
 * strikes once, at a boss if BossChomp can reach one and otherwise at the runners. Both kinds of
 * strike go through CompleteStrike, which plays the feedback and spends the charge. The caller has
 * to keep the range list and the target fields filled.
 */
#include "game/player/ChompMachanic.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/bosses/EnemyBoss.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerController.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/run/TimeManager.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {

REGISTER_TYPE(ChompMachanic);

void ChompMachanic::Describe(Type<ChompMachanic>& type) {
    type.Base<ChompBase>();
    type.Field("chompDamageRatio", &ChompMachanic::chompDamageRatio);
    type.Field("audioSource", &ChompMachanic::audioSource);
    type.Field("chompSoundEffect", &ChompMachanic::chompSoundEffect);
    type.Field("animator", &ChompMachanic::animator);
    type.Operation("StartChomp", &ChompMachanic::StartChomp);
    type.Operation("UpdateChomp", &ChompMachanic::UpdateChomp);
    type.Operation("UpdateAutoChomp", &ChompMachanic::UpdateAutoChomp);
    type.Operation("ChompClosestEnemy", &ChompMachanic::ChompClosestEnemy);
    type.Operation("BossChomp", &ChompMachanic::BossChomp);
    type.Operation("UpdateBossChompDamageMult", &ChompMachanic::UpdateBossChompDamageMult);
}

void ChompMachanic::UpdateAutoChomp() {
    if (!isAutoChomping) return;
    autoChompTimer += Clock::Delta();
    // The timer is reset only after this check, so the end of the chain is also noticed no sooner
    // than one delay after the last step.
    if (autoChompTimer <= autoChompDelay) return;
    autoChompTimer = 0;
    // Dead enemies go first, or they would keep the chain running in the check below.
    std::erase_if(enemiesWithInChompRange, [](Ref<IRunnerEnemy> enemy) { return !IsAlive(enemy); });

    if (!AtLeastOneChompCharge() || !HasEnemiesInChompRange()) {
        if (AtLeastOneChompCharge() && playerController) playerController->inChompChain = false;
        BeginReturn();
        TimeManager::Instance->ChangeTimeScale(1, 0);
        return;
    }

    // Read before the strike, because the strike spends charge. A full charge marks the opening
    // bite.
    const bool initialChomp = AtMaxChompCharge();
    if (!BossChomp(initialChomp)) {
        // An active boss alone passes the range check above, so the list can still be empty here.
        if (enemiesWithInChompRange.empty() || isLetchedOn) return;
        ChompClosestEnemy(initialChomp);
    }
    inAutoChompChain = true;
    if (playerController) playerController->UpdateChompBlade();
}

void ChompMachanic::ChompClosestEnemy(bool initialChomp) {
    // A boss takes precedence: once it has been struck, no runner is bitten in the same call.
    if (BossChomp(initialChomp) || !AtLeastOneChompCharge() || enemiesWithInChompRange.empty()) return;
    // The opening bite goes to the desired target even in Random mode; later bites may pick anyone
    // in range.
    const bool atRandom = chompTargetSelect == ChompingTargetSelect::Random && !initialChomp;
    const Ref<IRunnerEnemy> target = atRandom ? Random::Pick(enemiesWithInChompRange) : desireChompTarget;
    if (!target) return;

    const Vec3 center = target->Position();
    chompInvincibleTimer = chompInvincibleTime;
    desireChompRot = GameManager::LookAtIn2D(Owner(), center);
    desireChompPos = center - chompOffset;
    isLerpingChomp = true;
    // The chosen target only sets where the head goes. The bite lands on each living entry of
    // desireChompTargets, with damage from its own maximum health: at a ratio of 0.6, a maximum of
    // 50 gives 30.
    for (const auto enemy : desireChompTargets) {
        if (IsAlive(enemy)) Bite(enemy, chompDamageRatio * enemy->health->maxHealth);
    }
    CompleteStrike(center);

    const StrikeKind kind = KindByCharge(initialChomp);
    // The camera shake is started with the hold's result as its delay, unlike in BossChomp, which
    // shakes at once.
    Start(ShakeCameraAfter(HoldFrames(kind, chompHoldTimeMultiplier), kind));
}

bool ChompMachanic::BossChomp(bool initialChomp) {
    // Returns false before any damage or charge is spent, so a caller can go on to the runners.
    if (!LungeAtBoss(initialChomp)) return false;
    HitBoss(chompDamageRatio * enemyBoss->bossHealth->maxHealth, false);
    CompleteStrike(desireBossChompLocation);

    const StrikeKind kind = KindByCharge(initialChomp);
    HoldFrames(kind, 1);
    ShakeCamera(kind);
    return true;
}

void ChompMachanic::CompleteStrike(Vec3 position) {
    isInvincible = true;
    if (const auto weaponHolder = Owner().GetInChildren<VMagWeaponHolder>()) weaponHolder->SetFiring(false);
    if (animator) animator->SetTrigger("Chomp");
    if (audioSource && !audioSource->mute) audioSource->PlayOneShot(chompSoundEffect);
    ShowStrikeParticles(position);
    // Charge is spent before it is shown, so the display gets the new amount.
    SpendCharge();
    ShowCharge();
}

}  // namespace vmag
