/*
 * Moves a bolt at the physics step until it falls too low or its time is up, then destroys it. On
 * touching the machine it rolls for damage and turns into a harmless ricochet, which the same step
 * carries on with a new direction and speed.
 */
#include "game/enemies/EnemyLaser.h"

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Combat.h"

namespace vmag {

REGISTER_TYPE(EnemyLaser);
REGISTER_TYPE(EnemyLaserTemp);

void EnemyLaser::Describe(Type<EnemyLaser>& type) {
    type.Field("laserDamage", &EnemyLaser::laserDamage);
    type.Field("laserSpeed", &EnemyLaser::laserSpeed);
    type.Field("laserLifeTime", &EnemyLaser::laserLifeTime);
    type.Field("laserDirection", &EnemyLaser::laserDirection);
    type.Field("chanceOfDamage", &EnemyLaser::chanceOfDamage);
    type.Field("isUsingEffect", &EnemyLaser::isUsingEffect);
    type.Field("impactParticles", &EnemyLaser::impactParticles);
    type.Field("ricochetColor", &EnemyLaser::ricochetColor);
    type.Field("ricochetScale", &EnemyLaser::ricochetScale);
    type.Field("ricochetSpeed", &EnemyLaser::ricochetSpeed);
    type.Operation("Initialize", &EnemyLaser::Initialize);
}

void EnemyLaser::Initialize(int damage, float speed) {
    if (damage != 0) laserDamage = damage;
    if (speed != 0) laserSpeed = speed;
}

void EnemyLaser::OnFixedStep() {
    constexpr float kLowest = -6.2f;
    // A ricochet does not restart the timer, so the bolt has just the rest of its life to fly.
    laserTimer += Clock::Delta();
    Owner().Move(laserDirection * (laserSpeed * Clock::Delta()));
    if (Position().y < kLowest || laserTimer >= laserLifeTime) Destroy(Owner());
}

void EnemyLaser::OnContactEnter(Collider& other) {
    if (!other.HasTag("Player")) return;
    if (impactParticles) Spawn(*impactParticles, Position());
    // A chance of 0 never hurts. The bolt glances off whether or not the roll succeeds.
    if (Random::Range(0, 100) < chanceOfDamage) HurtPlayer(laserDamage, isUsingEffect);
    Ricochet(other);
}

void EnemyLaser::Ricochet(const Collider& off) {
    const Vec2 contact = off.ClosestPoint(XY(Position()));
    const Vec2 scatter{Random::Range(-50, 50), Random::Range(-10, 10)};
    const Vec2 direction = XY(laserDirection) - 2 * glm::dot(XY(laserDirection), contact) * contact + scatter;
    // Normalized, so the large scatter bends the path without adding to the speed.
    laserDirection = {Normalized(direction), 0};
    laserSpeed = ricochetSpeed;

    Owner().SetEuler({0, 0, Heading(direction) + 90});
    Owner().SetLocalScale(ricochetScale);
    if (const auto look = Owner().GetInChildren<SpriteRenderer>()) look->color = ricochetColor;
    // Without its collider the bolt cannot touch the machine a second time.
    if (const auto collider = Get<Collider>()) collider->SetEnabled(false);
}

}  // namespace vmag
