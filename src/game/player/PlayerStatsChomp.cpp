/*
 * Runs the chomp from request to aftermath. StartChomp copies the enemies in range and either
 * strikes at once through ChompClosestEnemy or begins a sequence, which UpdateAutoChomp then steps
 * through until EndSequence. A strike tries the boss first and falls back to a group of enemies;
 * both ways meet in CompleteStrike, which spends the charge. A strike at enemies only sets a goal,
 * and UpdateChomp moves the player there over the following frames. Struck enemies that survive
 * are put on markedEnemies, which UpdateMarkedEnemies turns into later hits.
 */
#include "engine/physics/Physics.h"
#include "game/analytics/GameEvents.h"
#include "game/effects/CameraObjectFollow.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/hud/BackgroundFade.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/run/TimeManager.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/sound/SoundCue.h"

// The chomp: a request, the sequence that it may start, each strike, and the hits that follow a strike.
namespace vmag {

namespace {

constexpr Vec2 kLungePathWidth{0.2f, 0.2f};
// A strike made with less charge than this shows the last one's shockwave.
constexpr float kLastStrikeCharge = 1.8f;
constexpr float kSpeedUpSeconds = 0.25f;

void TurnTowards(Object& head, Vec3 euler, float share) {
    head.SetEuler(Lerp(GameManager::GetMinAngle(head.Euler()), euler, share));
}

}  // namespace

void PlayerStats::StartChomp(bool initialChomp) {
    if (currentHealth() <= 0 || !IsEnabled()) return;
    // EnemiesInUse reads this copy during a chomp, so enemies that come into range meanwhile are
    // not targeted until another request copies the list anew.
    startChompEnemiesWithinChompRange = enemiesWithinChompRange;
    // A latched head starts nothing new: the request becomes the click that UpdateAutoChomp waits
    // for, and the full timer lets it act on the next step instead of after another delay.
    if (isManualChomp && isLetchedOn) {
        isClickedChomp = true;
        autoChompTimer = autoChompDelay;
        return;
    }

    if (initialChomp) {
        player_chomped record;
        record.level = GameManager::Instance->GetCurrentStage();
        record.wave = GameManager::Instance->GetCurrentWave();
        record.total_chomps_in_level = ++totalChompsInLevel;
        FirebaseAnalyticsManager::Instance()->EmitEvent(record);
    }

    // A shot may have killed the target since it was chosen.
    if (!IsAlive(desireChompTarget)) UpdateChompableEnemy();
    if (!isAutoChomp) {
        ChompClosestEnemy(initialChomp);
    } else if (!isAutoChomping && HasTarget() && HasChargeToStart()) {
        BeginSequence();
    }
}

void PlayerStats::BeginSequence() {
    isChomping = isAutoChomping = isClickedChomp = true;
    // The timer starts full, so the first positive delta brings the first strike: with a delay of
    // 0.3 and a frame of 0.02 it reads 0.32 and passes the test in UpdateAutoChomp.
    autoChompTimer = autoChompDelay;
    locationBeforeChomp = Position();
    chompInvincibleTimer = chompInvincibleTime;
    SetGunsFiring(false);

    if (useChompAnticipationWait) {
        isInChompAnticipation = true;
        currentChompAnticipationTimer = chompAnticipationDuration;
        if (cameraObjectFollow) {
            cameraObjectFollow->StartFollow(cameraFollowSpeed, true, cameraZoomAmount, cameraZoomSpeed);
        }
    }
    // EndSequence asks for normal speed again under the same isSlowingTime test, so the flag has
    // to keep its value during a sequence.
    if (isSlowingTime) TimeManager::Instance->ChangeTimeScale(0, 0);

    SetChargeLoopingSoundActive(false);
    if (chompStartSoundEffect) {
        PlaySound(chompStartSoundEffect, locationBeforeChomp);
        if (BackgroundFade::Instance) BackgroundFade::Instance->FadeInBackground();
    }
    onSequenceStarted.Raise();
}

void PlayerStats::UpdateAutoChomp() {
    if (!isAutoChomping) return;
    autoChompTimer += Clock::Delta();
    if (autoChompTimer <= autoChompDelay) return;
    autoChompTimer = 0;

    const bool latchedByHand = isManualChomp && isLetchedOn;
    const bool initialChomp = AtMaxChompCharge();
    // While latched by hand, a boss is bitten again only after a click, and ordinary enemies are
    // left alone. Without a latch the boss comes first, and enemies need at least one charge or
    // alwaysKillAllEnemies.
    bool struck = (!latchedByHand || isClickedChomp) && BossChomp(initialChomp);
    if (!struck && !latchedByHand && (AtLeastOneChompCharge() || alwaysKillAllEnemies) &&
        !startChompEnemiesWithinChompRange.empty()) {
        ChompClosestEnemy(initialChomp);
        struck = true;
    }
    // The strike may have won the level, which cancels the sequence.
    if (!isAutoChomping) return;

    if (struck) {
        chompLerpSpeed = regularChompLerpSpeed;
        inAutoChompChain = true;
        if (playerController) playerController->UpdateChompBlade();
    } else if (!isManualChomp || !AtLeastOneChompCharge() || !HasEnemiesInChompRange()) {
        EndSequence();
    }
}

void PlayerStats::EndSequence() {
    if (cameraObjectFollow && useChompAnticipationWait) cameraObjectFollow->ResetFollow(cameraZoomResetSpeed);
    if (BackgroundFade::Instance && chompStartSoundEffect) BackgroundFade::Instance->FadeOutBackground();
    if (isSlowingTime) TimeManager::Instance->SetWantedTimeScale(1, kSpeedUpSeconds);
    if (playerController) playerController->OnChompSequenceEnding();

    isChomping = isInChompAnticipation = false;
    BeginReturn();
    chompLerpSpeed = resetChompLerpSpeed;
    chompInvincibleTimer = chompCompleteInvincibleTime;
    PlaySound(chompFinishSoundEffect, Position());
    onSequenceEnded.Raise();

    // The list is moved out before the loop, because a kill takes the enemy off enemyTakenChomp
    // while the bites are still going on.
    for (const auto enemy : std::exchange(enemyTakenChomp, {})) Bite(enemy, chompBaseDamage);
}

void PlayerStats::CancelChomp() {
    if (isAutoChomping) EndSequence();
    // This has to come second, since EndSequence has just begun a way back that is to be stopped
    // too.
    StopPosLerping();
}

void PlayerStats::UpdateChomp() {
    if (isInvincible()) chompInvincibleTimer -= Clock::Delta();
    if (!isInvincible()) {
        StopPosLerping();
        SetGunsFiring(true);
    }

    if (isLerpingChomp) UpdateLunge();
    // Straightening uses a seventh of the movement's share and the lunge's turn three times it, so
    // the lunge prevails while both run: at 0.02 s and a speed of 10, about 0.029 against 0.6.
    if (!isLetchOn || !isLetchedOn) TurnTowards(Owner(), kZero, Clock::Delta() * chompLerpSpeed / 7);
    if (chargeFunctionality == ChompChargeFunctionality::Time) UpdateChompCharge(0);

    UpdateChompableEnemy();
    ChooseHitBox();
    if (isChomping && !HasTarget()) isChomping = inAutoChompChain = isLerpingChomp = false;
}

void PlayerStats::UpdateLunge() {
    const float share = Clock::Delta() * chompLerpSpeed;
    SetPosition(Lerp(Position(), desireChompPos, share));
    TurnTowards(Owner(), desireChompRot, share * 3);
    if (!isChomping && !inAutoChompChain && Same(Position(), desireChompPos)) StopPosLerping();
}

void PlayerStats::ChompClosestEnemy(bool initialChomp) {
    if (BossChomp(initialChomp)) return;
    if (AtLeastOneChompCharge() || alwaysKillAllEnemies) StrikeEnemies(initialChomp);
    isChomping = false;
}

void PlayerStats::StrikeEnemies(bool initialChomp) {
    const auto& candidates = startChompEnemiesWithinChompRange;
    const int enemyCount = Count(candidates);
    const bool atRandom = chompTargetSelect == ChompingTargetSelect::Random;
    if (atRandom) UpdateChompableEnemy();
    // Here candidates refers to the member itself, and the refresh above may have emptied it, so
    // this test cannot move up.
    if (candidates.empty()) return;
    const Ref<IRunnerEnemy> target = atRandom ? Random::Pick(candidates) : desireChompTarget;
    if (!target) return;

    const Vec3 center = target->Position();
    chompInvincibleTimer = chompInvincibleTime;
    desireChompRot = GameManager::LookAtIn2D(Owner(), center);
    const Object& jaws = playerController && playerController->vMagHead ? *playerController->vMagHead : Owner();
    desireChompPos = center - chompOffset.y * jaws.Up();
    isLerpingChomp = true;

    // Enemies that the bites kill leave the lists, so both of these are taken first.
    const auto group = desireChompTargets;
    // With 5 candidates, 2 marks and a group of 3, 5 <= 5 holds and this can be the final strike.
    const bool reachesAll = enemyCount <= Count(markedEnemies) + Count(group);
    for (const auto enemy : group) {
        if (IsAlive(enemy)) BiteAndMark(enemy, Distance(center, enemy->Position()));
    }
    if (isPathKnockBack) KnockBackPath();
    CompleteStrike(center);

    // AtNoChompCharge() has to be asked after CompleteStrike has spent the charge. Final outranks
    // Initial, so a first strike that reaches everyone with the last charge counts as final.
    const StrikeKind kind = reachesAll && AtNoChompCharge() ? StrikeKind::Final
                            : initialChomp                  ? StrikeKind::Initial
                                                            : StrikeKind::Chain;
    if (kind == StrikeKind::Final) PlaySound(finalChompSoundEffect, Position());
    Start(ShakeCameraAfter(HoldFrames(kind, chompHoldTimeMultiplier), kind));
}

void PlayerStats::BiteAndMark(Ref<IRunnerEnemy> enemy, float distanceFromTarget) {
    // Held-back bites land in EndSequence. Until then UpdateChompableEnemy passes over the enemies
    // in enemyTakenChomp, so the chain moves on to others.
    if (isDamageAfterChomp) {
        enemyTakenChomp.push_back(enemy);
    } else {
        Bite(enemy, chompBaseDamage);
    }
    if (!IsAlive(enemy)) return;

    // Delay grows and damage falls with distance: 1 unit away in a radius of 4 gives a spread of
    // 0.25, thus a quarter of maxDeathDelay and 0.75 of the damage. With a base damage of 10 that
    // is 7.5, rounded up to 8, so an enemy with 7 health flashes.
    const float spread = Ratio(distanceFromTarget, chompAOERadius);
    const EnemyChompMark mark{enemy, maxDeathDelay * spread, 1 - spread};
    if (enemy->health->currentHealth < CeilToInt(mark.damageRatio * chompBaseDamage)) {
        enemy->FlashDeathMark(mark.deathDelay);
    }
    markedEnemies.push_back(mark);
}

void PlayerStats::KnockBackPath() {
    const Vec2 path = XY(desireChompPos - Position());
    const float length = Distance(desireChompPos, Position());
    for (const CastHit& hit :
         Physics::CastBox(XY(Position()), kLungePathWidth, Heading(path), Normalized(path), length)) {
        if (hit.collider && hit.collider->HasTag("Enemy")) Bite(hit.collider->Get<IRunnerEnemy>(), pathKnockBackDamage);
    }
}

bool PlayerStats::BossChomp(bool initialChomp) {
    if (!LungeAtBoss(initialChomp)) return false;
    CompleteStrike(desireBossChompLocation);
    // Only a sequence lets go again.
    if (isManualChomp && isAutoChomping) {
        isLetchedOn = true;
        isClickedChomp = false;
    }
    const StrikeKind kind = KindByCharge(initialChomp);
    HoldFrames(kind, 1);
    ShakeCamera(kind);
    HitBoss(chompBaseDamage, true);
    return true;
}

void PlayerStats::CompleteStrike(Vec3 position) {
    SetGunsFiring(false);
    PlaySound(chompSoundEffect, Position());
    ShowStrikeParticles(position);
    if (useChompParticles) ShowShockwave(position);
    // ShowShockwave reads the charge to choose its size, so spending comes after it.
    SpendCharge();
    chompChargeDelayTimer = chompChargeDelay;
    OnChargeChanged();
    onStrike.Raise();
}

void PlayerStats::ShowShockwave(Vec3 position) const {
    const auto pool = EffectPooler::SharedInstance;
    const auto wave = pool ? pool->GetPooledObject("ChompShockwaveParticle") : nullptr;
    if (!wave) return;
    wave->SetLocalScale(kOne * (currentChompCharge < kLastStrikeCharge ? chompLastAOERadius : chompAOERadius));
    wave->SetPosition(position);
    wave->SetActive(true);
}

void PlayerStats::UpdateMarkedEnemies() {
    if (!markedEnemies.empty()) chompDurationTimer += Clock::Delta();
    // One at a time, because a hit that kills takes the enemy's other marks off the list.
    const auto isDue = [this](const EnemyChompMark& mark) {
        return !IsAlive(mark.enemy) || mark.deathDelay < chompDurationTimer;
    };
    for (auto due = std::ranges::find_if(markedEnemies, isDue); due != markedEnemies.end();
         due = std::ranges::find_if(markedEnemies, isDue)) {
        // Copied and erased before the bite, which may itself change the list and leave the
        // iterator invalid. Marks of dead enemies count as due at once and are cleared the same
        // way.
        const EnemyChompMark mark = *due;
        markedEnemies.erase(due);
        Bite(mark.enemy, chompBaseDamage * mark.damageRatio);
    }
    if (markedEnemies.empty()) chompDurationTimer = 0;
}

}  // namespace vmag
