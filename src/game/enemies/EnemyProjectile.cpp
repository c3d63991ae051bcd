/*
 * Flies a shot that steers and changes speed by itself and finds its hit by distance instead of
 * contact. Initialize must run after the shot has been placed and turned, and again at each reuse,
 * since it sets the direction, speed and homing time. Each frame then steers, accelerates, moves
 * and tests for a hit, in that order.
 */
#include "game/enemies/EnemyProjectile.h"

#include "game/enemies/Combat.h"
#include "game/player/PlayerStats.h"

namespace vmag {

REGISTER_TYPE(EnemyProjectile);

void EnemyProjectile::Describe(Type<EnemyProjectile>& type) {
    type.Field("attackDamage", &EnemyProjectile::attackDamage);
    type.Field("projectileSpeed", &EnemyProjectile::projectileSpeed).Required();
    type.Field("particleEffect", &EnemyProjectile::particleEffect);
    type.Field("hitRange", &EnemyProjectile::hitRange);
    type.Field("isHoming", &EnemyProjectile::isHoming);
    type.Field("turningSpeed", &EnemyProjectile::turningSpeed);
    type.Field("endHomingAt", &EnemyProjectile::endHomingAt);
    type.Field("acceleration", &EnemyProjectile::acceleration);
    type.Field("minSpeedRatio", &EnemyProjectile::minSpeedRatio);
    type.Field("maxSpeedRatio", &EnemyProjectile::maxSpeedRatio);
    type.Operation("Accelerate", &EnemyProjectile::Accelerate);
    type.Operation("DestroyProjectile", &EnemyProjectile::DestroyProjectile);
}

void EnemyProjectile::Initialize(int damage) {
    if (damage != 0) attackDamage = damage;
    currentSpeed = projectileSpeed;
    currentDirection = Owner().Forward();
    // At 0 Home returns at once, so a shot that does not home keeps its direction.
    endHomingTimer = isHoming ? endHomingAt : 0;
}

void EnemyProjectile::OnFrame() {
    if (IsOutsidePlayArea(Position(), {1, 1})) return DestroyProjectile(false);
    Home();
    Accelerate();
    Owner().Move(currentDirection * (currentSpeed * Clock::Delta()));
    HitPlayer();
}

void EnemyProjectile::Home() {
    constexpr float kLowestTarget = -4;
    constexpr float kHighestTarget = 7.5f;
    if (endHomingTimer <= 0) return;
    // The time runs down even while the machine is missing or outside the height band, where the
    // shot flies straight on.
    endHomingTimer -= Clock::Delta();
    const std::optional<Vec3> target = PlayerPosition();
    if (!target || target->y <= kLowestTarget || target->y >= kHighestTarget) return;
    // The offset to the target is not normalized, so a distant machine turns the shot faster. With
    // a turningSpeed of 0.8, a frame of 0.02 seconds and a target at right angles, it turns about
    // 9 degrees at 10 units and about 1 at 1 unit.
    currentDirection = Normalized(Lerp(currentDirection, *target - Position(), turningSpeed * Clock::Delta()));
    Owner().SetRotation(FacingAlong(XY(currentDirection)));
}

void EnemyProjectile::Accelerate() {
    // Leaves before the clamp, whose default ratios of 0 would stop a steady shot.
    if (acceleration == 0) return;
    currentSpeed = Clamp(currentSpeed + acceleration * Clock::Delta(), minSpeedRatio * projectileSpeed,
                         maxSpeedRatio * projectileSpeed);
}

void EnemyProjectile::HitPlayer() {
    const Ref<PlayerStats> player = PlayerStats::Instance;
    // An invincible machine does not use up the shot, which flies on through it.
    if (!player || player->IsInvincible() || Distance(player->Position(), Position()) >= hitRange) return;
    HurtPlayer(attackDamage);
    DestroyProjectile(true);
}

void EnemyProjectile::DestroyProjectile(bool isHit) {
    // Effects lie flat in the play plane, which a shot's rotation does not.
    if (isHit) SpawnEffect(particleEffect, Position());
    Owner().SetActive(false);
}

}  // namespace vmag
