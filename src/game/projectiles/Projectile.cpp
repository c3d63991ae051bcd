/*
 * Carries a pooled shot through one flight after another. Fire takes an object from the effect
 * pool, and Initialize dresses and arms it. Enabling enters it with the ProjectileManager, whose
 * fixed step calls MoveAndCheckForCollision; that sweeps the path, lets Strike deal damage by
 * side, and hands each hit to RegisterHit, which may end the shot. Disabling clears the flight's
 * memory for the next firing.
 */
#include "game/projectiles/Projectile.h"

#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossHitBox.h"
#include "game/bosses/Boss_Bomb.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/run/Health.h"

namespace vmag {
namespace {

// Counts skipped colliders too; what lies beyond the sixteenth is left out of that step.
constexpr int kMostHitsInOneStep = 16;

// Our shots pass under the machine, and theirs are drawn above all else in the field.
struct ShotSorting {
    std::string_view layer;
    int spriteOrder;
    int trailOrder;
};
constexpr ShotSorting kPlayerSorting{"PlayerShots", 2, 1};
constexpr ShotSorting kEnemySorting{"EnemyShots", 5, 4};

// Lays a sprite along the shot, with its top pointing forward or backward.
void Show(SpriteRenderer& renderer, Ref<Sprite> sprite, Vec3 offset, Vec3 scale, bool reversed) {
    renderer.sprite = sprite;
    renderer.Owner().SetLocalPosition(offset);
    renderer.Owner().SetLocalScale(scale);
    renderer.Owner().SetLocalEuler({reversed ? -90 : 90, 0, 0});
}

void Sort(SpriteRenderer& renderer, std::string_view layer, int order) {
    renderer.layer = SortingLayer::Find(layer).value_or(renderer.layer);
    renderer.order = order;
}

}  // namespace

REGISTER_TYPE(Projectile);

void Projectile::Describe(Type<Projectile>& type) {
    type.Base<Shot>();
    type.Field("spriteRenderer", &Projectile::spriteRenderer).Required();
    type.Field("trailTransform", &Projectile::trailTransform);
    type.Field("trailSpriteRenderer", &Projectile::trailSpriteRenderer);
    type.Field("forcedDamage", &Projectile::forcedDamage);
    type.Field("forceSetDamage", &Projectile::forceSetDamage);
    type.Field("bounceTimer", &Projectile::bounceTimer);
    type.State("isPlayerProjectile", &Projectile::isPlayerProjectile);
    type.State("currentDamage", &Projectile::currentDamage);
    type.State("isCrit", &Projectile::isCrit);
}

Ref<Projectile> Projectile::Fire(Ref<ProjectileSet> set, Vec3 position, Quat rotation, bool crit,
                                 float critDamageMulti) {
    if (!set || !EffectPooler::SharedInstance) return {};
    const Ref<Object> object = EffectPooler::SharedInstance->SpawnPoolObject(kPoolTag, position, rotation);
    if (!object) return {};
    const Ref<Projectile> shot = object->Get<Projectile>();
    shot->Initialize(set, crit, critDamageMulti);
    return shot;
}

void Projectile::OnStart() {
    if (ProjectileManager::Instance) ProjectileManager::Instance->AddProjectile(this);
}

void Projectile::OnEnable() {
    currentDirection = Owner().Forward();
    if (forceSetDamage) currentDamage = forcedDamage;
    // Without this, a reused shot would pass through colliders it struck in its last flight.
    _hitInstanceIds.clear();
    if (ProjectileManager::Instance) ProjectileManager::Instance->RegisterActiveProjectile(*this);
}

// However a flight ends, the next one starts afresh.
void Projectile::OnDisable() {
    // Assigns the ProjectileFlight base alone: timers, pierce flags, counters and targets return
    // to their defaults, while damage, set and own modifiers stay as they are.
    static_cast<ProjectileFlight&>(*this) = {};
    isPlayerProjectile = false;
    Owner().SetLocalScale(kOne);
    // UpdateTrail grows it from here: at speed 10 with steps of 0.02 s, the length is 0.2 after
    // one step and about 1 after five.
    if (trailTransform) trailTransform->SetLocalScale(kZero);
    m_trailGrown = false;
    if (ProjectileManager::Instance) ProjectileManager::Instance->UnregisterActiveProjectile(*this);
}

void Projectile::Initialize(Ref<ProjectileSet> set, bool crit, float critDamageMulti) {
    projectileSet = set;
    // Drops a list left by an earlier arming; it must come before Arm, which already asks for the
    // Expand level.
    m_ownModifiers.reset();
    isPlayerProjectile = set->isPlayerProjectile;
    colliderRadius = set->colliderScale;
    modifierSound = set->modifierSound;
    hitEffect = set->hitEffectName;
    Dress(*set);
    Arm(set->speed, set->damage, crit);
    // Comes after Arm, so initialDamage keeps the plain value: without Expand, damage 10 and a
    // multiplier of 2 give a currentDamage of 20 and an initialDamage of 10. A forced damage is
    // multiplied too.
    if (crit) currentDamage *= critDamageMulti;
}

// Side, radius, hit effect and sorting stay as they are. OnDisable clears isPlayerProjectile, so a
// reused shot counts as an enemy's until the caller sets that flag. Here crit only marks the shot;
// any multiplier must already be in the damage.
void Projectile::Initialize(float speed, float damage, bool crit, const ModiferList* newModifierList,
                            Ref<Sprite> projectileSprite) {
    if (newModifierList) m_ownModifiers = *newModifierList;
    if (projectileSprite) spriteRenderer->sprite = projectileSprite;
    Arm(speed, damage, crit);
}

void Projectile::Dress(const ProjectileSet& set) {
    const ShotSorting& sorting = set.isPlayerProjectile ? kPlayerSorting : kEnemySorting;
    Show(*spriteRenderer, set.sprite, set.offSet, set.scale, set.isReverseSprite);
    Sort(*spriteRenderer, sorting.layer, sorting.spriteOrder);

    if (!trailTransform || !trailSpriteRenderer) return;
    trailTransform->SetActive(static_cast<bool>(set.trailSprite));
    if (!set.trailSprite) return;
    trailTransform->SetLocalPosition(set.trailBeginOffset);
    Show(*trailSpriteRenderer, set.trailSprite, set.trailSpriteOffSet, set.trailScale, set.isReverseTrailSprite);
    Sort(*trailSpriteRenderer, sorting.layer, sorting.trailOrder);
}

void Projectile::Arm(float speed, float damage, bool crit) {
    currentDirection = Owner().Forward();
    initialSpeed = currentSpeed = speed;
    initialDamage = currentDamage = forceSetDamage ? forcedDamage : damage;
    isCrit = crit;

    // An expanding shot has its starting size before it is first drawn.
    const int expand = LevelOf(TagName::Expand);
    if (expand > 0 && expandTimer == 0 && ProjectileManager::Instance)
        ProjectileManager::Instance->Expand(*this, expand);
}

const ModiferList& Projectile::Modifiers() const {
    static const ModiferList kNone;
    if (m_ownModifiers) return *m_ownModifiers;
    return projectileSet ? projectileSet->Modifiers() : kNone;
}

bool Projectile::MoveAndCheckForCollision() {
    ProjectileManager& manager = *ProjectileManager::Instance;
    const float distance = currentSpeed * Clock::Delta();
    const Vec3 direction = Normalized(currentDirection);
    // The whole step is swept before moving, so a fast shot can't jump over a thin collider: at
    // speed 20 and 0.02 s it covers 0.4 units at once.
    const std::vector<CastHit> hits =
        Physics::CastCircle(XY(Position()), colliderRadius, XY(direction), distance, manager.ProjectileCollisionMask);

    bool hasHit = false;
    // RegisterHit can switch the shot off, so activity is checked before each strike; the
    // remaining hits and the move are then dropped.
    for (int i = 0; i < std::min(Count(hits), kMostHitsInOneStep) && Owner().IsActive(); ++i) {
        if (!hits[i].collider || !Strike(*hits[i].collider)) continue;
        hasHit = true;
        manager.RegisterHit(*this);
    }
    // A shot that survives its hits still goes the full distance, along the direction taken before
    // them; a new currentDirection counts from the next step.
    if (Owner().IsActive()) Owner().Move(direction * distance);
    return hasHit;
}

// Damages what the collider belongs to, and says whether that counts as a hit.
bool Projectile::Strike(Collider& target) {
    if (!target.HasTag(isPlayerProjectile ? EnemyTag : PlayerTag) || !target.IsActiveAndEnabled()) return false;
    if (Contains(_hitInstanceIds, target.Id())) return false;
    _hitInstanceIds.push_back(target.Id());

    if (!isPlayerProjectile) {
        const auto player = target.Owner().GetInParents<PlayerStats>();
        if (player) player->DoDamage(CeilToInt(currentDamage), true, false);
    } else if (const auto enemy = target.Get<IRunnerEnemy>()) {
        HitEnemy(*enemy);
    } else if (const auto bossPart = target.Get<BossHitBox>()) {
        bossPart->TakeDamage(CeilToInt(currentDamage), false, false);
    } else if (const auto bomb = target.Get<Boss_Bomb>()) {
        bomb->TakeShot(CeilToInt(currentDamage));
    }
    // Also true for a collider with the right tag but none of these components: it takes no
    // damage, yet RegisterHit still treats it as a hit.
    return true;
}

void Projectile::HitEnemy(IRunnerEnemy& targetEnemy) {
    const bool isHeadShot = LevelOf(TagName::Headshot) > 0 && targetEnemy.health &&
                            Random::Fraction() < ProjectileManager::Instance->headShotKillChance;
    // A headshot deals exactly the health left; otherwise fractions round up, so 2.1 costs 3.
    const int amount = isHeadShot ? targetEnemy.health->currentHealth : CeilToInt(currentDamage);
    targetEnemy.TakeDamage(amount, false, isCrit, isHeadShot);
    if (LevelOf(TagName::Ricochet) > 0) hitEnemies.emplace_back(targetEnemy);
}

void Projectile::DeActivate(bool useHitEffect) {
    if (useHitEffect) SpawnHitEffect();
    // Not part of ProjectileFlight, so OnDisable doesn't reset it.
    bounceTimer = 0;
    // Sets off OnDisable, which wipes the flight's memory and empties the manager's entry, so
    // anything needed from the flight has to be read first.
    Owner().SetActive(false);
}

void Projectile::SpawnHitEffect() {
    PlayEffect(hitEffect, Position());
}

}  // namespace vmag
