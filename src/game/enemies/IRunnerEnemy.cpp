/*
 * Carries a pooled enemy through one life, from waking and resetting to firing. OnWake finds the
 * components once, OnEnable makes the enemy killable and registers it, and ResetValues then
 * decides whether it starts shielded behind an intro or ready at once. OnFrame drives the rest: it
 * finishes the intro when the formation says so, moves the enemy, and lets it go once it has
 * fallen out. Firing goes either through the weapons and their event manager or through a single
 * charged shot, and IsCharging keeps those from overlapping.
 */
#include "game/enemies/IRunnerEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/FlashSprite.h"
#include "game/enemies/Combat.h"
#include "game/enemies/EnemyEventManager.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyShield.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/PathFollower.h"
#include "game/player/PlayerStats.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/upgrades/IntraLevelEnemyHealthScaler.h"
#include "game/waves/P_Pattern.h"
#include "game/waves/P_ScenePattern.h"
#include "packages/sound/SoundCue.h"

namespace vmag {
namespace {

// How far outside the play area an enemy still counts as on screen.
constexpr Vec2 kScreenMargin{2, 1};

}  // namespace

REGISTER_TYPE(IRunnerEnemy);

void IRunnerEnemy::Describe(Type<IRunnerEnemy>& type) {
    type.Base<KnockBackBody>();
    type.Field("animator", &IRunnerEnemy::animator);
    type.Field("health", &IRunnerEnemy::health);
    type.Field("spriteRenderer", &IRunnerEnemy::spriteRenderer);
    // Required because the dive, the knockback and RecallMarker dereference it without a null
    // check.
    type.Field("patternPos", &IRunnerEnemy::patternPos).Required();
    type.Field("outlineObj", &IRunnerEnemy::outlineObj);
    type.Field("eventManager", &IRunnerEnemy::eventManager);
    type.Field("OffsetAnimators", &IRunnerEnemy::OffsetAnimators);
    type.Field("enemyTypeID", &IRunnerEnemy::enemyTypeID);
    type.Field("executionRatio", &IRunnerEnemy::executionRatio);
    type.Field("IsHazard", &IRunnerEnemy::IsHazard);
    type.Field("IgnorePlayerShots", &IRunnerEnemy::IgnorePlayerShots);
    type.Field("isUsingKnockBack", &IRunnerEnemy::isUsingKnockBack);
    type.Field("invincibilityShieldTag", &IRunnerEnemy::invincibilityShieldTag);
    type.Field("delayDeathEffect", &IRunnerEnemy::delayDeathEffect);
    type.Field("healthDrop", &IRunnerEnemy::healthDrop);
    type.Field("CanAttack", &IRunnerEnemy::CanAttack);
    type.Field("CanShoot", &IRunnerEnemy::CanShoot);
    type.Field("TokensRequired", &IRunnerEnemy::TokensRequired);
    type.Field("shootingPoint", &IRunnerEnemy::shootingPoint);
    type.Field("shootingSound", &IRunnerEnemy::shootingSound);
    type.Field("ProjectileTag", &IRunnerEnemy::ProjectileTag);
    type.Field("ShootChargingTag", &IRunnerEnemy::ShootChargingTag);
    type.State("IsFollowing", &IRunnerEnemy::IsFollowing);
    type.State("IsAttacking", &IRunnerEnemy::IsAttacking);
    type.State("IsCompletedIntro", &IRunnerEnemy::IsCompletedIntro);
    type.State("enemyID", &IRunnerEnemy::enemyID);
    type.Operation("KillThisEnemy", &IRunnerEnemy::KillThisEnemy);
    type.Operation("FireWeapons", &IRunnerEnemy::FireWeapons);
    type.Operation("Shoot", &IRunnerEnemy::Shoot);
    type.Operation("SetOutlineActive", &IRunnerEnemy::SetOutlineActive);
    type.Operation("SetUpAttack", &IRunnerEnemy::SetUpAttack);
    type.Operation("StartAttack", &IRunnerEnemy::StartAttack);
    type.Operation("StartKnockback", &IRunnerEnemy::StartKnockback);
    type.Operation("UpdateDownwardMovement", &IRunnerEnemy::UpdateDownwardMovement);
    type.Rule(&IRunnerEnemy::Check);
}

// An unset `health` passes as long as the object carries a Health, because OnWake falls back on
// that one.
void IRunnerEnemy::Check(Problems& problems) const {
    if (!health && !Get<Health>()) problems.push_back("an enemy needs a Health");
    if (CanShoot && TokensRequired < 1) problems.push_back("a shooter needs TokensRequired of 1 or more");
    if (isUsingKnockBack && knockBackLerpSpeed <= 0) problems.push_back("knockBackLerpSpeed must be above 0");
    // TakeDamage and the drops spawn by some of these tags, so a bad name is reported here rather
    // than at the first hit or kill.
    for (const std::string_view tag : {kShotTag, kDeathShotTag, kDamageNumberTag, kChargePieceTag})
        PoolTag<EffectPooler>::Check(tag, problems);
    PoolTag<PlayerPooler>::Check(kLevelUpTag, problems);
}

// Constructor and destructor are defined here because the header only forward-declares
// PathFollower, and the unique_ptr to it needs the complete type to delete it.
IRunnerEnemy::IRunnerEnemy() = default;
IRunnerEnemy::~IRunnerEnemy() = default;

// The bounds are ranges: YBounds.x is the bottom and YBounds.y the top, XBounds.x the left and
// XBounds.y the right. With YBounds {-5, 5} and a vertical margin of 1, an enemy is above the
// screen only past 6, and below it only under -6.
bool IRunnerEnemy::isAboveScreen() const {
    return Position().y > GameManager::Instance->YBounds.y + kScreenMargin.y;
}

bool IRunnerEnemy::isBelowScreen() const {
    return Position().y < GameManager::Instance->YBounds.x - kScreenMargin.y;
}

bool IRunnerEnemy::isRightOfScreen() const {
    return Position().x > GameManager::Instance->XBounds.y + kScreenMargin.x;
}

bool IRunnerEnemy::isLeftOfScreen() const {
    return Position().x < GameManager::Instance->XBounds.x - kScreenMargin.x;
}

bool IRunnerEnemy::IsOnScreen() const {
    return !IsOutsidePlayArea(Position(), kScreenMargin);
}

bool IRunnerEnemy::IsDead() const {
    return health->currentHealth <= 0;
}

// The weapon list is gathered once, so weapons put under the object later do not take part in
// firing or resets.
void IRunnerEnemy::OnWake() {
    if (!health) health = Get<Health>();
    if (!animator) animator = Get<Animator>();
    if (!spriteRenderer) spriteRenderer = Owner().GetInChildren<SpriteRenderer>();
    weapons = Owner().GetAllInChildren<EnemyWeapon>();
}

void IRunnerEnemy::OnEnable() {
    // KillEnemy sets this flag and nothing else clears it, so an enemy takes damage again only
    // after being enabled.
    m_dying = false;
    killedByPlayer = false;
    if (ProjectileManager::Instance) ProjectileManager::Instance->AddEnemy(this);
}

void IRunnerEnemy::OnDisable() {
    IsCompletedIntro = false;
    ReleaseEffect(invincibilityShield);
    ReleaseEffect(chargingEffect);
    if (ProjectileManager::Instance) ProjectileManager::Instance->RemoveEnemy(this);
    // The exchange clears the flag as it reads it, so the enemy is forgotten only if
    // JoinChompRange had added it.
    if (PlayerStats::Instance && std::exchange(addedToChompableEnemies, false))
        PlayerStats::Instance->ForgetEnemy(this);
}

void IRunnerEnemy::ResetValues(float downwardSpeed, Ref<P_ScenePattern> parent, int ID) {
    // Routines stop before any state is reset; a glide or charge left from the previous life would
    // otherwise resume and move the enemy or fire.
    StopRoutines();
    ResetMovement();
    parentPattern = parent;
    enemyID = ID;
    // A negative speed means that UpdateDownwardMovement does not move the enemy itself and only
    // checks whether it has fallen out.
    useScroller = downwardSpeed < 0;
    DownwardSpeed = downwardSpeed;
    chompRangeFlag = ChompRangeFlag::Ready;
    // IsCompletedIntro is cleared directly, so that the SetIntroCompletion(true) below is not
    // turned away by its early return.
    IsCharging = IsCompletedIntro = killedByPlayer = addedToChompableEnemies = false;
    laserDamageTimer = 0;

    for (const Ref<EnemyWeapon>& weapon : weapons) weapon->ResetWeapon();
    for (const Ref<FlashSprite>& flash : Owner().GetAllInChildren<FlashSprite>()) flash->ResetFlash();
    SetLevel(0);

    ReleaseEffect(invincibilityShield);
    if (parent) {
        invincibilityShield = AttachEffect(invincibilityShieldTag, Owner());
    } else {
        SetIntroCompletion(true);
    }
}

// The level is ignored. Maximum health comes from the scaler by enemyTypeID, or stays as it was
// when there is no scaler, and health is then refilled to it.
void IRunnerEnemy::SetLevel(int /*desireLevel*/) {
    if (const auto scaler = IntraLevelEnemyHealthScaler::Instance) {
        health->maxHealth = scaler->GetWantedHealth(enemyTypeID);
    }
    health->ResetHealth(health->maxHealth);
}

void IRunnerEnemy::SetIntroCompletion(bool toValue) {
    // OnFrame calls this on every frame once the formation's intro is over, so the work below must
    // run only on a change.
    if (IsCompletedIntro == toValue) return;
    IsCompletedIntro = IsCompletedIntroBezier = toValue;
    if (!toValue) return;
    // The handle is emptied before the shield is told to close, so OnDisable no longer finds it
    // there to release.
    if (const Ref<Object> shield = std::exchange(invincibilityShield, {})) shield->Get<EnemyShield>()->DisableShield();
    if (eventManager) eventManager->SetIterationActive(true);
}

void IRunnerEnemy::OnFrame() {
    constexpr float kFallenOut = 1.5f;

    JoinChompRange();
    if (parentPattern && parentPattern->CompletedIntroNoDelay) SetIntroCompletion(true);
    Straighten();
    UpdateMovement();
    if (parentPattern && parentPattern->Pattern->WaitForEnemiesToFall &&
        Position().y < GameManager::Instance->YBounds.x - kFallenOut) {
        // Returns at once, since the enemy is now inactive and neither knockback nor visibility
        // should be updated. With a lower bound of -5 this happens below -6.5.
        return KillEnemy(false, false);
    }
    UpdateKnockback();
    if (spriteRenderer) spriteRenderer->visible = IsOnScreen();
    // Drains the timer that the beam version of TakeDamage hands to BeamDamage.
    if (laserDamageTimer > 0) laserDamageTimer -= Clock::Delta();
}

// Registers once per life, on the first frame on screen. Without a PlayerStats the flag stays
// false and the next frame tries again.
void IRunnerEnemy::JoinChompRange() {
    if (addedToChompableEnemies || !PlayerStats::Instance || !IsOnScreen()) return;
    PlayerStats::Instance->AddChompableEnemy(this);
    addedToChompableEnemies = true;
}

// Turns the enemy upright only when nothing else needs its rotation: no dive, and no weapon firing
// or tracking. At 0.02 seconds a frame, each step covers 10 * 0.02 = 20% of what is left, so the
// turn slows as it ends.
void IRunnerEnemy::Straighten() {
    if (!parentPattern || !IsCompletedIntro || IsAttacking || !IsReadyToFireWeapons() || AreWeaponsTracking()) return;
    const Quat rotation = Owner().Rotation();
    if (!Same(rotation, kNoRotation)) Owner().SetRotation(Lerp(rotation, kNoRotation, 10 * Clock::Delta()));
}

void IRunnerEnemy::FlashDeathMark(float markDuration) {
    for (const Ref<FlashSprite>& flash : Owner().GetAllInChildren<FlashSprite>()) flash->SetFadeIn(markDuration);
}

void IRunnerEnemy::SetOutlineActive(bool isActive) {
    if (outlineObj) outlineObj->SetActive(isActive);
}

void IRunnerEnemy::FireWeapons() {
    // The empty check also protects the random pick below, which needs at least one weapon.
    if (!CanShoot || IsCharging || IsFollowing || !IsCompletedIntro || weapons.empty() || !IsOnScreen()) return;
    Random::Pick(weapons)->FireCycle();
}

// True without weapons, just as AreWeaponsTracking is then false, so an unarmed enemy can still
// straighten.
bool IRunnerEnemy::IsReadyToFireWeapons() const {
    return std::ranges::all_of(weapons, [](const Ref<EnemyWeapon>& weapon) { return weapon->isReadyToFire; });
}

bool IRunnerEnemy::AreWeaponsTracking() const {
    return std::ranges::any_of(weapons, [](const Ref<EnemyWeapon>& weapon) { return weapon->isTracking; });
}

void IRunnerEnemy::Shoot(float chargeTime, float /*projSpeedMultiplier*/) {
    if (!CanShoot || IsCharging || !IsOnScreen()) return;
    // The event manager takes the command only if there are weapons to fire; otherwise the enemy
    // fires its own projectile.
    if (eventManager && !weapons.empty()) {
        eventManager->PatternCommandFire();
    } else {
        Start(ChargeAndShoot(chargeTime));
    }
}

// IsCharging is set before the first wait, so another Shoot, FireWeapons or a provoked dive is
// refused until the charge ends. A chargeTime of 0 fires without waiting.
Routine IRunnerEnemy::ChargeAndShoot(float chargeTime) {
    IsCharging = true;
    chargingEffect = AttachEffect(ShootChargingTag, Owner());
    if (chargeTime > 0) co_await Seconds(chargeTime);
    ReleaseEffect(chargingEffect);
    IsCharging = false;

    const Ref<Object> shot =
        SpawnEffect(ProjectileTag, Position(), (shootingPoint ? *shootingPoint : Owner()).Rotation());
    if (const auto selfMoving = shot ? shot->Get<EnemyProjectile>() : nullptr) selfMoving->Initialize(0);
    PlaySound(shootingSound, Position());
}

}  // namespace vmag
