/*
 * Runs a player's shot from firing until it returns to its pool. Fire takes a copy and Initialize
 * resets it, since the same object serves many shots. Each fixed step then steers, accelerates,
 * moves and checks the bounds, while contacts deal damage. Hits that end the shot and leaving the
 * play area both finish in Retire, whose deactivation makes the copy free again.
 */
#include "game/projectiles/PlayerProjectile.h"

#include "game/bosses/BossHitBox.h"
#include "game/bosses/IRunnerBoss.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectileTrail.h"
#include "game/projectiles/Projectile.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

// A boss is a target once it has come down this far; other targets are followed between the next two heights.
constexpr float kBossArrivalY = 6.5f;
constexpr float kLowestTargetY = -3;
constexpr float kHighestTargetY = 7.5f;
// How far a shot may leave the play area.
constexpr Vec2 kCullMargin{2, 0.5f};

}  // namespace

REGISTER_TYPE(PlayerProjectile);

void PlayerProjectile::Attribute::Describe(Type<Attribute>& type) {
    type.Field("projectileSpeed", &PlayerProjectile::Attribute::projectileSpeed);
    type.Field("attackDamage", &PlayerProjectile::Attribute::attackDamage);
    type.Field("particleEffect", &PlayerProjectile::Attribute::particleEffect);
    type.Field("bossParticleEffect", &PlayerProjectile::Attribute::bossParticleEffect);
}

void PlayerProjectile::Describe(Type<PlayerProjectile>& type) {
    type.Base<Shot>();
    type.Field("normalAttack", &PlayerProjectile::normalAttack);
    type.Field("isPierce", &PlayerProjectile::isPierce);
    type.Field("isHoming", &PlayerProjectile::isHoming);
    type.Field("turningSpeed", &PlayerProjectile::turningSpeed);
    type.Field("homingTime", &PlayerProjectile::homingTime);
    type.Field("acceleration", &PlayerProjectile::acceleration);
    type.Field("maxSpeed", &PlayerProjectile::maxSpeed);
    type.Field("offScreenDestroyYValue", &PlayerProjectile::offScreenDestroyYValue);
    type.Field("defaultSprite", &PlayerProjectile::defaultSprite);
    type.Field("superSprite", &PlayerProjectile::superSprite);
    type.Field("ricochetTrail", &PlayerProjectile::ricochetTrail);
    type.State("attackDamage", &PlayerProjectile::attackDamage);
    type.Operation("SetSideAttack", &PlayerProjectile::SetSideAttack);
    type.Operation("SetRicochet", &PlayerProjectile::SetRicochet);
    type.Operation("CheckRicochet", &PlayerProjectile::CheckRicochet);
    type.Operation("Accelerate", &PlayerProjectile::Accelerate);
    type.Operation("DestroyProjectile", &PlayerProjectile::DestroyProjectile);
}

// Gives none if there is no pool or no copy to be had. The tag must name a template with a
// PlayerProjectile, as the component is used without a test. The copy is placed before Initialize,
// which takes the flight direction from its rotation.
Ref<PlayerProjectile> PlayerProjectile::Fire(Ref<BasePooler> pool, std::string_view tag, Vec3 position, Quat rotation,
                                             int damage, bool isSuper) {
    const Ref<Object> object = pool ? pool->SpawnPoolObject(tag, position, rotation) : nullptr;
    if (!object) return {};
    const Ref<PlayerProjectile> shot = object->Get<PlayerProjectile>();
    shot->Initialize(damage, isSuper);
    return shot;
}

void PlayerProjectile::Initialize(int desireAttackDamage, bool isSuper) {
    if (defaultSprite && superSprite) {
        defaultSprite->SetActive(!isSuper);
        superSprite->SetActive(isSuper);
    }
    // 0 stands for the template's own damage: with an attackDamage of 3, a request for 0 deals 3
    // and one for 5 deals 5.
    attackDamage = desireAttackDamage == 0 ? normalAttack.attackDamage : desireAttackDamage;
    shouldRicochet = hasHitSomething = false;
    ricochetAmount = 0;
    currentSpeed = initialSpeed = normalAttack.projectileSpeed;
    currentDirection = Owner().Forward();
    if (isHoming) {
        GetNewEnemies();
        homingTimer = 0;
    }
}

// A boss that has arrived goes before other enemies. One still too high is passed over for a
// tagged enemy, and if there is none either, currentTarget stays as it was.
void PlayerProjectile::GetNewEnemies() {
    if (const auto boss = Find<IRunnerBoss>(); boss && boss->Position().y < kBossArrivalY) {
        currentTarget = boss->Owner();
    } else if (const Ref<Object> enemy = FindTagged(Projectile::EnemyTag)) {
        currentTarget = enemy;
    }
}

void PlayerProjectile::OnFixedStep() {
    // A desireAimTarget of zero means that no point is set, so the origin itself cannot be aimed
    // at.
    if (isHoming || !Same(desireAimTarget, kZero)) Homing();
    Accelerate();
    const Vec3 position = Position();
    SetPosition(position + Vec3(XY(Velocity()) * Clock::Delta(), 0));
    // Tests the position from before the move, so a shot that crosses the limit is retired one
    // step later.
    if (IsOutOfPlay(position)) Retire();
}

void PlayerProjectile::Homing() {
    homingTimer += Clock::Delta();
    // A homingTime of 0 sets no limit.
    const bool isSpent = homingTime != 0 && homingTimer > homingTime;
    if (isSpent || (currentTarget && !currentTarget->IsActive())) currentTarget = nullptr;

    // A target outside these heights is kept but not followed, so steering can resume when it
    // comes into range. Meanwhile the fixed aim point, if set, takes over.
    if (currentTarget && currentTarget->Position().y > kLowestTargetY &&
        currentTarget->Position().y < kHighestTargetY) {
        TurnTowards(currentTarget->Position(), turningSpeed);
    } else if (!Same(desireAimTarget, kZero)) {
        TurnTowards(desireAimTarget, turningSpeed);
    } else {
        // With nothing to aim at, the shot keeps its present rotation.
        return;
    }
    Owner().SetEuler(LookAtIn2D(Owner(), Position() + currentDirection));
}

void PlayerProjectile::Accelerate() {
    // Braking ends at 0 and never turns the shot round. At a speed of 9.9, an acceleration of 10
    // and a step of 0.02 s, 10.1 is cut to a maxSpeed of 10. Without acceleration the maximum is
    // not applied.
    if (acceleration != 0) currentSpeed = Clamp(currentSpeed + acceleration * Clock::Delta(), 0, maxSpeed);
}

// In each bounds vector x is the lower limit and y the upper. XBounds of -3 and 3 let a shot fly
// between -5 and 5. Without a game manager only the upper edge counts.
bool PlayerProjectile::IsOutOfPlay(Vec3 position) const {
    const GameManager* game = GameManager::Instance.Pointer();
    if (!game) return position.y > offScreenDestroyYValue;
    return position.x < game->XBounds.x - kCullMargin.x || position.x > game->XBounds.y + kCullMargin.x ||
           position.y < game->YBounds.x - kCullMargin.y || position.y > game->YBounds.y + kCullMargin.y;
}

void PlayerProjectile::OnContactEnter(Collider& other) {
    // A shot that does not pierce may touch several enemies before it is gone, and only the first
    // it damages counts.
    if ((hasHitSomething && !isPierce) || !other.HasTag(Projectile::EnemyTag)) return;

    bool isBoss = false;
    if (const auto enemy = other.Get<IRunnerEnemy>()) {
        // Returns before the shot is marked or destroyed, so it flies on through such an enemy.
        if (enemy->IgnorePlayerShots) return;
        enemy->TakeDamage(attackDamage, false, false, false);
        hasHitSomething = true;
    } else if (const auto bossPart = other.Get<BossHitBox>()) {
        bossPart->TakeDamage(attackDamage, false, false);
        isBoss = true;
    }
    if (!isPierce) DestroyProjectile(isBoss);
}

void PlayerProjectile::DestroyProjectile(bool isBoss) {
    // The score is tied to the boss effect: a boss hit without that tag plays the normal effect
    // and adds none.
    if (isBoss && !normalAttack.bossParticleEffect.empty()) {
        PlayEffect(normalAttack.bossParticleEffect, Position());
        if (GameManager::Instance) GameManager::Instance->AddDamageScore();
    } else {
        PlayEffect(normalAttack.particleEffect, Position());
    }
    Retire();
}

void PlayerProjectile::Retire() {
    // Ends the trail while the shot is still active, before the copy becomes free for reuse.
    EndTrail();
    Owner().SetActive(false);
}

// Call it after Fire, because Initialize clears the flag and the amount.
void PlayerProjectile::SetRicochet(bool to, int amount, float maxDistance) {
    shouldRicochet = to;
    ricochetAmount = amount;
    ricochetMaxDistance = maxDistance;
}

void PlayerProjectile::CheckRicochet() {
    // Acts only once the chosen target has become inactive. Then the trail ends and the target is
    // forgotten, so a second call does nothing.
    if (!shouldRicochet || !nextRicochetTarget || nextRicochetTarget->IsActive()) return;
    EndTrail();
    nextRicochetTarget = nullptr;
}

void PlayerProjectile::EndTrail() {
    if (shouldRicochet && ricochetTrail && ricochetTrail->active) ricochetTrail->EndTrail();
}

Vec3 PlayerProjectile::LookAtIn2D(const Object& transform, Vec3 point) {
    // The difference runs from the point back to the object, and the half turn makes up for that
    // reversed direction.
    return GameManager::GetMinAngle({-Heading(XY(transform.Position() - point)) + 180.01f, 90, -90});
}

}  // namespace vmag
