/*
 * Keeps the machine's charge, takes its hits and drives the chomp from frame to frame. Each frame
 * either counts down the anticipation or advances the chomp, then sets the collider and health bar
 * by whether a chomp is running. Charge changes made here end in OnChargeChanged, which keeps the
 * loop sound and the display in step. Hits come in through OnContactEnter or DoDamage and share
 * one invincibility timer, and a hit that leaves no health ends the run through GameManager.
 * OnWake has to run before the rest, since it fetches the Health they rely on.
 */
#include "game/player/PlayerStats.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/Boss_Bomb.h"
#include "game/effects/CameraObjectFollow.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/levels/LevelLoader.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/weapons/VMagIntraWeaponHolder.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "packages/sound/SoundCue.h"
#include "packages/sound/SoundCueTrigger.h"

namespace vmag {

namespace {

// Ramming is the only way to destroy a hazard that shots pass through, and sets off a bomb.
constexpr int kHazardRamDamage = 100;
constexpr int kBombRamDamage = 1000;

}  // namespace

REGISTER_TYPE(PlayerStats);

void PlayerStats::Describe(Type<PlayerStats>& type) {
    type.Base<ChompBase>();
    type.Field("DamageTakenOnHit", &PlayerStats::DamageTakenOnHit);
    type.Field("collideDamage", &PlayerStats::collideDamage);
    type.Field("isDebugInvincible", &PlayerStats::isDebugInvincible);
    type.Field("OnDamageTakenSound", &PlayerStats::OnDamageTakenSound);
    type.Field("playerHitEffect", &PlayerStats::playerHitEffect);
    type.Field("playerDestroyedEffect", &PlayerStats::playerDestroyedEffect);
    type.Field("coreSprite", &PlayerStats::coreSprite);
    type.Field("chargeFunctionality", &PlayerStats::chargeFunctionality);
    type.Field("chompChargeTime", &PlayerStats::chompChargeTime);
    type.Field("chompChargeDelay", &PlayerStats::chompChargeDelay);
    type.Field("defaultChompChargeOnKill", &PlayerStats::defaultChompChargeOnKill);
    type.Field("chompChargedLoopSound", &PlayerStats::chompChargedLoopSound);
    type.Field("chompReadyAnimator", &PlayerStats::chompReadyAnimator);
    type.Field("chompBaseDamage", &PlayerStats::chompBaseDamage);
    type.Field("chompLastAOERadius", &PlayerStats::chompLastAOERadius);
    type.Field("maxDeathDelay", &PlayerStats::maxDeathDelay);
    type.Field("isPathKnockBack", &PlayerStats::isPathKnockBack);
    type.Field("pathKnockBackDamage", &PlayerStats::pathKnockBackDamage);
    type.Field("alwaysKillAllEnemies", &PlayerStats::alwaysKillAllEnemies);
    type.Field("isAutoChomp", &PlayerStats::isAutoChomp);
    type.Field("isDamageAfterChomp", &PlayerStats::isDamageAfterChomp);
    type.Field("isSlowingTime", &PlayerStats::isSlowingTime);
    type.Field("isManualChomp", &PlayerStats::isManualChomp);
    type.Field("regularChompLerpSpeed", &PlayerStats::regularChompLerpSpeed);
    type.Field("resetChompLerpSpeed", &PlayerStats::resetChompLerpSpeed);
    type.Field("chompCompleteInvincibleTime", &PlayerStats::chompCompleteInvincibleTime);
    type.Field("useChompAnticipationWait", &PlayerStats::useChompAnticipationWait);
    type.Field("chompAnticipationDuration", &PlayerStats::chompAnticipationDuration);
    type.Field("cameraFollowSpeed", &PlayerStats::cameraFollowSpeed);
    type.Field("cameraZoomSpeed", &PlayerStats::cameraZoomSpeed);
    type.Field("cameraZoomAmount", &PlayerStats::cameraZoomAmount);
    type.Field("cameraZoomResetSpeed", &PlayerStats::cameraZoomResetSpeed);
    type.Field("chompStartSoundEffect", &PlayerStats::chompStartSoundEffect);
    type.Field("chompSoundEffect", &PlayerStats::chompSoundEffect);
    type.Field("chompFinishSoundEffect", &PlayerStats::chompFinishSoundEffect);
    type.Field("finalChompSoundEffect", &PlayerStats::finalChompSoundEffect);
    type.Field("onSequenceStarted", &PlayerStats::onSequenceStarted);
    type.Field("onStrike", &PlayerStats::onStrike);
    type.Field("onSequenceEnded", &PlayerStats::onSequenceEnded);

    type.State("playerHealth", &PlayerStats::playerHealth);
    type.State("isChomping", &PlayerStats::isChomping);
    type.State("totalChompsInLevel", &PlayerStats::totalChompsInLevel);
    type.State("enemiesWithinChompRange", &PlayerStats::enemiesWithinChompRange);
    type.Property("currentHealth", &PlayerStats::currentHealth);
    type.Property("chompChargeOnKill", &PlayerStats::chompChargeOnKill, &PlayerStats::SetChompChargeOnKill);
    type.Property("IsChomping", &PlayerStats::IsChomping);
    type.Property("IsInvincible", &PlayerStats::IsInvincible);
    type.Property("IsPlayerChompAvailable", &PlayerStats::IsPlayerChompAvailable);

    type.Operation("DoDamage", &PlayerStats::DoDamage);
    // The cast picks the overload that takes seconds, as the bare name would be ambiguous.
    type.Operation("SetInvincible", static_cast<void (PlayerStats::*)(int)>(&PlayerStats::SetInvincible));
    type.Operation("SetDebugInvincible", &PlayerStats::SetDebugInvincible);
    type.Operation("StartChomp", &PlayerStats::StartChomp);
    type.Operation("UpdateChompCharge", &PlayerStats::UpdateChompCharge);
    type.Operation("MaxOutChompCharge", &PlayerStats::MaxOutChompCharge);
    type.Operation("SetChargeLoopingSoundActive", &PlayerStats::SetChargeLoopingSoundActive);
    type.Operation("ActivateHPBarWithDelay", &PlayerStats::ActivateHPBarWithDelay);
    type.Operation("WeaponLevelChange", &PlayerStats::WeaponLevelChange);
    type.Operation("DoChompAnimation", &PlayerStats::DoChompAnimation);
    type.Operation("ToggleAutoChomp", &PlayerStats::ToggleAutoChomp);
    type.Operation("ToggleBossChompLetchManualChomp", &PlayerStats::ToggleBossChompLetchManualChomp);
    type.Operation("UpdateBossChompDamageMult", &PlayerStats::UpdateBossChompDamageMult);
    type.Operation("SetChompChargeFunctionality", &PlayerStats::SetChompChargeFunctionality);
    type.Operation("SetChompTargetFunctionality", &PlayerStats::SetChompTargetFunctionality);
    type.Rule(&PlayerStats::CheckSettings);
}

void PlayerStats::CheckSettings(Problems& problems) const {
    // Damage, currentHealth and the health bars all go through this component, so the machine
    // cannot work without it.
    if (!Get<Health>()) problems.push_back("needs a Health on its object");
    if (maxChompCharge < 1) problems.push_back("maxChompCharge must be 1 or more");
    if (useChompAnticipationWait && cameraZoomResetSpeed <= 0) {
        problems.push_back("the camera zooms back out only with a cameraZoomResetSpeed above 0");
    }
}

void PlayerStats::OnWake() {
    // The newest instance wins: the whole object of the earlier one is destroyed before this one
    // takes its place.
    if (Instance) Destroy(Instance->Owner());
    Instance = this;
    FindHeadParts();
    playerHealth = Get<Health>();
    mainCollider = Get<CircleCollider>();
    weaponHolder = Owner().GetInChildren<VMagIntraWeaponHolder>();
    coreWeaponHolder = Owner().GetInChildren<VMagWeaponHolder>();
}

void PlayerStats::OnStart() {
    cameraObjectFollow = Find<CameraObjectFollow>();
    ShowCharge();
}

void PlayerStats::OnFrame() {
    // While the anticipation runs, no chomp step advances. The frame that brings the timer to 0
    // only clears the flag, so the chomp goes on from the next frame.
    if (isInChompAnticipation) {
        currentChompAnticipationTimer -= Clock::Delta();
        isInChompAnticipation = currentChompAnticipationTimer > 0;
    } else {
        UpdateChomp();
        UpdateAutoChomp();
        UpdateMarkedEnemies();
    }
    // A bite may have won the level, which switches the machine off.
    if (IsEnabled()) SetExposed(!IsChomping());
}

// During a chomp the collider is off, so the machine neither rams nor is touched, and the bar is
// hidden. OnFrame repeats this every frame while the component is enabled, which overrides a bar
// shown or hidden by other means.
void PlayerStats::SetExposed(bool exposed) {
    if (mainCollider) mainCollider->SetEnabled(exposed);
    ShowHealthBar(exposed);
}

void PlayerStats::ShowHealthBar(bool shown) {
    // Either kind of bar may be missing, and both are switched if both are set.
    if (playerHealth->spriteHealthBar) playerHealth->spriteHealthBar->Owner().SetActive(shown);
    if (playerHealth->healthBarV3) playerHealth->healthBarV3->Owner().SetActive(shown);
}

void PlayerStats::ActivateHPBarWithDelay(float delay) {
    // If a chomp is running when the delay ends, the next OnFrame hides the bar again.
    CallLater(delay, [this] { ShowHealthBar(true); });
}

void PlayerStats::SetGunsFiring(bool firing) {
    if (weaponHolder) weaponHolder->SetFire(firing);
    // The core gun is told only of a change, whereas the in-run gun gets every call.
    if (coreWeaponHolder && coreWeaponHolder->isFiring != firing) coreWeaponHolder->SetFiring(firing);
}

void PlayerStats::UpdateCoreVisuals(Ref<Sprite> sprite, Vec3 scale, Vec3 rotation) {
    if (!coreSprite) return;
    // The sprite is replaced on every call, unlike the scale and rotation, for which zero means
    // keep.
    coreSprite->sprite = sprite;
    if (!Same(scale, kZero)) coreSprite->Owner().SetLocalScale(scale);
    if (!Same(rotation, kZero)) coreSprite->Owner().SetLocalEuler(rotation);
}

float PlayerStats::chompChargeOnKill() const {
    const auto stage = LevelLoader::SelectedStage();
    // While a stage is selected its figure wins, so a value given to SetChompChargeOnKill shows no
    // effect until no stage is selected.
    return stage ? stage->chargeDroppedOnKill : defaultChompChargeOnKill;
}

// In Time mode each call adds one frame's worth of charge, so it has to be called once per frame
// for chompChargeTime to hold. The other modes add a whole gain per call: at the default 0.25 per
// kill, four kills make one charge.
void PlayerStats::UpdateChompCharge(float chargeAmount) {
    if (chargeFunctionality != ChompChargeFunctionality::Time) {
        const float gain = chargeFunctionality == ChompChargeFunctionality::OnKill ? chompChargeOnKill() : chargeAmount;
        // The sum is capped, so a large pickup near the limit loses its surplus: 0.9 + 0.25 with a
        // maximum of 1 gives 1.
        if (!AtMaxChompCharge()) currentChompCharge = std::min<float>(currentChompCharge + gain, maxChompCharge);
    } else if (chompChargeDelayTimer > 0) {
        // The pause is used up first, and the frame that ends it adds no charge yet.
        chompChargeDelayTimer -= Clock::Delta();
    } else if (!AtMaxChompCharge()) {
        currentChompCharge += Ratio(Clock::Delta(), chompChargeTime, 1);
    }
    OnChargeChanged();
}

void PlayerStats::MaxOutChompCharge() {
    currentChompCharge = maxChompCharge;
    OnChargeChanged();
}

void PlayerStats::OnChargeChanged() {
    const bool full = AtMaxChompCharge();
    // Acts only when fullness flips. Time mode may come here every frame, and calling the sound
    // each time would keep restarting the loop.
    if (std::exchange(previousAtMaxCharge, full) != full) SetChargeLoopingSoundActive(full);
    ShowCharge();
}

void PlayerStats::SetChargeLoopingSoundActive(bool active) {
    if (!chompChargedLoopSound) return;
    // Stopping first makes a repeated call with true start the loop afresh.
    chompChargedLoopSound->Stop();
    if (active) chompChargedLoopSound->Play();
}

void PlayerStats::SetChompChargeFunctionality(int choice) {
    // Values outside the enum are ignored and the old mode stays: 4 selects
    // CollectablesAndPowerup, 5 changes nothing. The bound names the last enumerator, so a mode
    // added after it needs a new bound here.
    if (choice >= 0 && choice <= static_cast<int>(ChompChargeFunctionality::CollectablesAndPowerup)) {
        chargeFunctionality = static_cast<ChompChargeFunctionality>(choice);
    }
}

void PlayerStats::SetChompTargetFunctionality(int choice) {
    // Relies on Random being the last enumerator of ChompingTargetSelect.
    if (choice >= 0 && choice <= static_cast<int>(ChompingTargetSelect::Random)) {
        chompTargetSelect = static_cast<ChompingTargetSelect>(choice);
    }
}

int PlayerStats::currentHealth() const {
    return playerHealth->currentHealth;
}

// A hit during a chomp is dropped without a trace. Otherwise the hit effect appears even if the
// hit is then refused, because it is spawned before the checks for game over, a dying boss and
// invincibility.
void PlayerStats::DoDamage(int damageAmount, bool isUseEffect, bool ignoreInvincible) {
    if (IsChomping()) return;
    if (playerHitEffect) Spawn(*playerHitEffect, Position()).SetLocalScale(2.f * playerHitEffect->LocalScale());

    GameManager& game = *GameManager::Instance;
    // ignoreInvincible gets past the timer but not past debug invincibility. The game-over check
    // also keeps later hits from ending the game a second time.
    if (game.isGameOver || game.isBossDying || isDebugInvincible || (isInvincible() && !ignoreInvincible)) return;

    PlaySound(OnDamageTakenSound, Position());
    playerHealth->DoDamage(damageAmount, isUseEffect, true);
    if (currentHealth() <= 0) {
        game.EndGame(false);
        if (playerDestroyedEffect) Spawn(*playerDestroyedEffect, Position());
        SetChargeLoopingSoundActive(false);
    } else if (!ignoreInvincible) {
        // A survived hit grants the usual invincibility. One that ignores invincibility grants
        // none, so such hits can follow each other without a gap.
        SetInvincible();
    }
}

void PlayerStats::OnContactEnter(Collider& other) {
    // An invincible machine does not ram either: the contact ends here, before the enemy or bomb
    // is harmed.
    if (GameManager::Instance->isGameOver || !other.HasTag("Enemy") || IsInvincible()) return;
    if (const auto enemy = other.Get<IRunnerEnemy>()) {
        // Must come before SetInvincible below, or the timer would refuse this very hit.
        DoDamage(DamageTakenOnHit, true, false);
        enemy->TakeDamage(collideDamage, false, false, false);
        SetInvincible();
        // The first blow may have destroyed the enemy, so it is checked before its fields are
        // read. A surviving hazard that ignores shots is dealt 30 + 100 = 130 in all with the
        // default collideDamage.
        if (IsAlive(enemy) && enemy->IsHazard && enemy->IgnorePlayerShots) {
            enemy->TakeDamage(kHazardRamDamage, false, false, false);
        }
    } else if (const auto bomb = other.Get<Boss_Bomb>()) {
        // Touching a bomb damages only the bomb here; the machine loses no health and gains no
        // invincibility from this branch.
        bomb->TakeDamage(kBombRamDamage);
    }
}

}  // namespace vmag
