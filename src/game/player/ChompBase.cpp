/*
 * Holds the parts of a chomp that do not depend on how a sequence is run. RegisterBoss supplies
 * the boss and its hit boxes, LungeAtBoss picks a box and writes the goal of the lunge, HitBoss
 * damages that same box, and BeginReturn reuses the goal fields for the flight home. These methods
 * set the goal and the isLerpingChomp flag but do not move the head themselves. Hit-stop and
 * camera shake are graded by StrikeKind, while particles are the same for each kind.
 */
#include "game/player/ChompBase.h"

#include "game/bosses/BossHitBox.h"
#include "game/bosses/EnemyBoss.h"
#include "game/effects/BladeVisualiser.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/ChompIndicator.h"
#include "game/player/PlayerController.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/run/TimeManager.h"

namespace vmag {

namespace {

constexpr int kShakes = 5;

// Health is checked as well, so a boss that is still active but has none left is no target.
bool CanBeStruck(Ref<EnemyBoss> boss) {
    return boss && boss->IsActiveAndEnabled() && boss->bossHealth && boss->bossHealth->currentHealth > 0;
}

}  // namespace

void ChompParticleSettings::Describe(Type<ChompParticleSettings>& type) {
    type.Field("Name", &ChompParticleSettings::Name).Shorthand();
    type.Field("Delay", &ChompParticleSettings::Delay);
    type.Field("UseTrailDirection", &ChompParticleSettings::UseTrailDirection);
}

void ChompBase::Describe(Type<ChompBase>& type) {
    type.Field("maxChompCharge", &ChompBase::maxChompCharge);
    type.Field("currentChompCharge", &ChompBase::currentChompCharge);
    type.Field("isOnlyFullChargeChomp", &ChompBase::isOnlyFullChargeChomp);
    type.Field("chompInvincibleTime", &ChompBase::chompInvincibleTime);
    type.Field("chompOffset", &ChompBase::chompOffset);
    type.Field("chompInitialRadius", &ChompBase::chompInitialRadius);
    type.Field("chompChainRadius", &ChompBase::chompChainRadius);
    type.Field("chompBossRadius", &ChompBase::chompBossRadius);
    type.Field("chompAOERadius", &ChompBase::chompAOERadius);
    type.Field("chompTargetSelect", &ChompBase::chompTargetSelect);
    type.Field("autoChompDelay", &ChompBase::autoChompDelay);
    type.Field("chompLerpSpeed", &ChompBase::chompLerpSpeed);
    type.Field("isLetchOn", &ChompBase::isLetchOn);
    type.Field("maxRandomDistance", &ChompBase::maxRandomDistance);
    type.Field("bossChompDamageMultiplier", &ChompBase::bossChompDamageMultiplier);
    type.Field("useChompParticles", &ChompBase::useChompParticles);
    type.Field("chompParticles", &ChompBase::chompParticles);
    type.Field("useChompCamShake", &ChompBase::useChompCamShake);
    type.Field("useChompHoldFrames", &ChompBase::useChompHoldFrames);
    type.Field("chompHoldTimeDelay", &ChompBase::chompHoldTimeDelay);
    type.Field("initialChompHoldTime", &ChompBase::initialChompHoldTime);
    type.Field("chainChompHoldTime", &ChompBase::chainChompHoldTime);
    type.Field("finalChompHoldTime", &ChompBase::finalChompHoldTime);
    type.Field("chompHoldTimeMultiplier", &ChompBase::chompHoldTimeMultiplier);
    type.State("chompInvincibleTimer", &ChompBase::chompInvincibleTimer);
    type.State("isAutoChomping", &ChompBase::isAutoChomping);
    type.State("inAutoChompChain", &ChompBase::inAutoChompChain);
    type.State("isLerpingChomp", &ChompBase::isLerpingChomp);
    type.State("isLetchedOn", &ChompBase::isLetchedOn);
    type.Property("ChompChargePercentage", &ChompBase::ChompChargePercentage);
    type.Operation("StopPosLerping", &ChompBase::StopPosLerping);
    type.Operation("ToggleChompParticle", &ChompBase::ToggleChompParticle);
    type.Operation("ToggleCamShake", &ChompBase::ToggleCamShake);
    type.Operation("ToggleFrameHolds", &ChompBase::ToggleFrameHolds);
    type.Operation("ToggleFullChargeOnlyAutoChomp", &ChompBase::ToggleFullChargeOnlyAutoChomp);
    type.Operation("ToggleLetchOnChomp", &ChompBase::ToggleLetchOnChomp);
    type.Operation("UpdateHoldFrameMultiplier", &ChompBase::UpdateHoldFrameMultiplier);
    type.Operation("UpdateInitChompRange", &ChompBase::UpdateInitChompRange);
    type.Operation("UpdateChainChompRange", &ChompBase::UpdateChainChompRange);
    type.Operation("UpdateBossChompRange", &ChompBase::UpdateBossChompRange);
    type.Operation("UpdateBossChompDistX", &ChompBase::UpdateBossChompDistX);
    type.Operation("UpdateBossChompDistY", &ChompBase::UpdateBossChompDistY);
    type.Operation("UpdateChompLerpSpeed", &ChompBase::UpdateChompLerpSpeed);
}

void ChompBase::UpdateHoldFrameMultiplier(int choice) {
    // Choices 0 to 7 give 0.25 to 2 in steps of 0.25, so choice 3 is the default of 1. Other
    // choices change nothing.
    if (choice >= 0 && choice <= 7) chompHoldTimeMultiplier = 0.25f * (choice + 1);
}

bool ChompBase::IsAlive(Ref<IRunnerEnemy> enemy) {
    return enemy && enemy->IsActiveAndEnabled() && !enemy->IsDead();
}

void ChompBase::Bite(Ref<IRunnerEnemy> enemy, float damage) {
    // Rounds up, so a fraction of damage is not lost: 2.1 becomes 3.
    if (IsAlive(enemy)) enemy->TakeDamage(CeilToInt(damage), true, false, false);
}

// Looks through the bosses in the scene, not just the one given to RegisterBoss.
bool ChompBase::IsAnyBossActive() {
    return std::ranges::any_of(FindAll<EnemyBoss>(), CanBeStruck);
}

void ChompBase::FindHeadParts() {
    playerController = Get<PlayerController>();
    chompIndicator = Owner().GetInChildren<ChompIndicator>(Search::WithInactive);
}

void ChompBase::ShowCharge() const {
    if (chompIndicator) chompIndicator->UpdateChompChargeInfo(currentChompCharge);
}

// Stops at 0 when less than a whole charge is left: 2.5 becomes 1.5, but 0.4 becomes 0. The
// display is not refreshed here; that takes a call to ShowCharge.
void ChompBase::SpendCharge() {
    currentChompCharge = std::max(0.f, currentChompCharge - 1);
}

// Needs locationBeforeChomp to have been set before the lunge. The sequence flags are cleared, but
// isLerpingChomp stays on because the way back is a lerp too.
void ChompBase::BeginReturn() {
    desireChompPos = locationBeforeChomp;
    desireChompRot = kZero;
    isLerpingChomp = true;
    isAutoChomping = inAutoChompChain = isLetchedOn = false;
}

void ChompBase::RegisterBoss(Ref<EnemyBoss> boss) {
    enemyBoss = boss;
    // The chosen box belonged to the earlier boss, so it must not outlive the change. A null boss
    // leaves no boxes.
    desireHitBox = nullptr;
    bossHitBoxes.clear();
    if (boss) bossHitBoxes = boss->Owner().GetAllInChildren<BossHitBox>();
}

bool ChompBase::IsBossWithin(float radius) const {
    return CanBeStruck(enemyBoss) && Distance(Mouth(), enemyBoss->Position()) < radius;
}

// The reach is the sum of both radii, 2.5 by default, from the mouth to the boss's own position.
// With isLetchOn no box is picked here, so desireHitBox must already be set. The charge is checked
// but not spent.
bool ChompBase::LungeAtBoss(bool initialChomp) {
    if (!AtLeastOneChompCharge() || !IsBossWithin(chompBossRadius + chompAOERadius)) return false;
    if (!isLetchOn && !bossHitBoxes.empty()) desireHitBox = Random::Pick(bossHitBoxes);
    if (!desireHitBox) return false;

    desireBossChompLocation = desireHitBox->Position();
    if (!isLetchOn) {
        desireBossChompLocation.x += Random::Range(-maxRandomDistance.x, maxRandomDistance.x);
        desireBossChompLocation.y += Random::Range(-maxRandomDistance.y, maxRandomDistance.y);
        desireChompRot = GameManager::LookAtIn2D(Owner(), desireBossChompLocation);
    }
    // The first strike faces the box itself, even when the point it flies to has been scattered. A
    // latched follow-up keeps the rotation it had.
    if (initialChomp) desireChompRot = GameManager::LookAtIn2D(Owner(), desireHitBox->Position());
    // The goal is for the head, so the offset is taken off to bring the mouth to the point. With a
    // target x of 5 and an offset of 1, the head goes to 4.
    desireChompPos = desireBossChompLocation - chompOffset;
    isLerpingChomp = true;
    chompInvincibleTimer = chompInvincibleTime;
    return true;
}

// Relies on the box chosen by a successful LungeAtBoss. The multiplier is applied before rounding
// up, so 2.5 damage at 5 gives 13.
void ChompBase::HitBoss(float damage, bool isChomp) {
    desireHitBox->TakeDamage(CeilToInt(damage * bossChompDamageMultiplier), isChomp, false);
    if (enemyBoss) enemyBoss->StartKnockback();
}

// Call it after SpendCharge. From 2 charges, a follow-up that leaves 1 is Chain and the next,
// leaving 0, is Final. An initial strike stays Initial even if it used the last charge.
ChompBase::StrikeKind ChompBase::KindByCharge(bool initialChomp) const {
    return initialChomp ? StrikeKind::Initial : AtLeastOneChompCharge() ? StrikeKind::Chain : StrikeKind::Final;
}

float ChompBase::HoldFrames(StrikeKind kind, float multiplier) const {
    if (!useChompHoldFrames || !FrameHolder::Instance) return 0;
    const float hold = multiplier * (kind == StrikeKind::Initial ? initialChompHoldTime
                                     : kind == StrikeKind::Chain ? chainChompHoldTime
                                                                 : finalChompHoldTime);
    FrameHolder::Instance->HoldFrames(chompHoldTimeDelay, hold);
    return chompHoldTimeDelay + hold;
}

void ChompBase::ShakeCamera(StrikeKind kind) const {
    const float intensity = kind == StrikeKind::Initial ? 2 : kind == StrikeKind::Chain ? 3 : 4;
    if (useChompCamShake) GameManager::Instance->ShakeCamera(kShakes, intensity);
}

Routine ChompBase::ShakeCameraAfter(float realSeconds, StrikeKind kind) {
    co_await RealSeconds(realSeconds);
    ShakeCamera(kind);
}

void ChompBase::ShowStrikeParticles(Vec3 position) {
    if (!useChompParticles) return;
    // Each effect gets its own routine, so one with a delay does not hold up the rest.
    for (const ChompParticleSettings& settings : chompParticles) Start(ShowParticle(settings, position));
}

// Takes the settings by value because the routine outlives the call: a reference into
// chompParticles could dangle after the wait if the list changed.
Routine ChompBase::ShowParticle(ChompParticleSettings settings, Vec3 position) {
    // The copy is taken after the wait: until it is active, the pool would hand it out again.
    if (settings.Delay > 0) co_await Seconds(settings.Delay);
    const auto pool = EffectPooler::SharedInstance;
    const auto effect = pool ? pool->GetPooledObject(settings.Tag()) : nullptr;
    if (!effect) co_return;

    effect->SetPosition(position);
    const auto blade = playerController ? playerController->chompBlade : nullptr;
    // A zero direction gives nothing to look along, so the effect then keeps its rotation.
    if (settings.UseTrailDirection && blade && !Same(blade->m_forwardDirection, kZero)) {
        effect->SetRotation(LookRotation(blade->m_forwardDirection));
    }
    // Activated last, so that the effect does not start at the place of its previous use.
    effect->SetActive(true);
}

}  // namespace vmag
