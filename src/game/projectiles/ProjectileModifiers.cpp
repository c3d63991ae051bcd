// What the modifier tags do to a shot.

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/DamageZone.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/projectiles/ProjectileSet.h"

namespace vmag {
namespace {

// Levels count from 1 and table entries from 0, so level 3 reads index 2.
template <class Parameters>
const Parameters& ForLevel(const std::vector<Parameters>& table, int tagLevel) {
    return AtClamped(table, tagLevel - 1);
}

// An empty reference counts as inactive, so callers need no null check of their own.
bool IsActive(Ref<Object> object) {
    return object && object->IsActive();
}

}  // namespace

// Runs the tags that act over time. A tag without a case here, such as Explosive or Pierce, has no
// effect in this pass.
void ProjectileManager::RunStepModifiers(Projectile& shot) {
    for (const auto [name, level] : shot.Modifiers().allTags) {
        // Activity is tested again for each tag because DelayExplode can end the shot halfway
        // through the loop; the tags after it must not act on a spent shot.
        if (level <= 0 || !shot.Owner().IsActive()) continue;
        switch (name) {
            case TagName::Accelerate: Accelerate(shot, level); break;
            case TagName::HeatSeek: HeatSeek(shot, level); break;
            case TagName::Expand: Expand(shot, level); break;
            case TagName::DelayExplode: DelayExplode(shot, level); break;
            case TagName::SelfRotate: SelfRotate(shot); break;
            default: break;
        }
    }
}

// Looks the player up on first need and keeps the result. While there is no PlayerStats the result
// is empty, and the next call tries again.
Ref<Object> ProjectileManager::Player() {
    if (!playerTransform && PlayerStats::Instance) playerTransform = PlayerStats::Instance->Owner();
    return playerTransform;
}

// Sets heading and facing together, so that the shot points where it flies. The facing uses only x
// and y.
void ProjectileManager::AimAt(Projectile& shot, Vec3 point) {
    shot.currentDirection = Normalized(point - shot.Position());
    LookAtIn2D(shot.Owner(), XY(point));
}

// The gain is linear in level and time: with a factor of 5, level 2 adds 1 to the speed in a tenth
// of a second. The clamp also lifts a shot that is below the minimum.
void ProjectileManager::Accelerate(Projectile& shot, int tagLevel) {
    const float speed = shot.currentSpeed + accelerateFactor * static_cast<float>(tagLevel) * Clock::Delta();
    shot.currentSpeed = Clamp(speed, minProjectileSpeed, maxProjectileSpeed);
}

void ProjectileManager::SelfRotate(Projectile& shot) {
    // Only the sprite's object is turned; currentDirection stays as it is, so the spin does not
    // steer the shot.
    shot.spriteRenderer->Owner().Rotate({0, 0, selfRotateSpeed * Clock::Delta()});
}

void ProjectileManager::Expand(Projectile& shot, int tagLevel) {
    const ExpandParameters& expand = ForLevel(expandParameters, tagLevel);
    shot.expandTimer += Clock::Delta();
    // From here on the scale is left alone. The test also keeps a duration of 0 from reaching the
    // division below.
    if (shot.expandTimer >= expand.duration) return;
    // Growing from 1 to 3 over 2 seconds, the scale is 1.5 after half a second.
    shot.Owner().SetLocalScale(Lerp(expand.startScale, expand.endScale, shot.expandTimer / expand.duration));
}

void ProjectileManager::HeatSeek(Projectile& shot, int tagLevel) {
    const HeatSeekParameters& seek = ForLevel(heatSeekParameters, tagLevel);
    shot.heatSeekRefreshDelayTimer -= Clock::Delta();
    // After seekDuration the shot keeps its last heading and flies straight on.
    if (shot.existTimer > seek.seekDuration) return;

    // A target above or below the vertical bounds makes the shot look for another one. Until one
    // is found it still steers at the old target, since the test further down asks only for
    // activity.
    const bool hasTarget = IsActive(shot.seekTarget) && shot.seekTarget->Position().y >= BoundY.x &&
                           shot.seekTarget->Position().y <= BoundY.y;
    if (!hasTarget && shot.heatSeekRefreshDelayTimer <= 0) HeatSeekLookForTarget(shot);
    if (!IsActive(shot.seekTarget)) return;
    shot.TurnTowards(shot.seekTarget->Position(), seek.turnSpeed);
    // The point one step along the heading makes the shot face its new course, not the target it
    // is still turning towards.
    LookAtIn2D(shot.Owner(), XY(shot.Position() + shot.currentDirection));
}

void ProjectileManager::HeatSeekLookForTarget(Projectile& shot) {
    // Reset before the outcome is known, so a search that finds nothing also waits out the delay.
    shot.heatSeekRefreshDelayTimer = heatSeekRefreshDelayTime;
    Ref<Object> target;
    if (!shot.isPlayerProjectile) {
        target = Player();
    } else if (!allEnemies.empty()) {
        // A random enemy, not the nearest, so several seeking shots tend to spread over the field.
        if (const Ref<IRunnerEnemy> enemy = Random::Pick(allEnemies)) target = enemy->Owner();
    }
    // Without an active find the old target stays in place.
    if (IsActive(target)) shot.seekTarget = target;
}

void ProjectileManager::DelayExplode(Projectile& shot, int tagLevel) {
    // The zero vector stands for a landing point not yet chosen. Once chosen it is kept, so the
    // shot flies to where the player was and does not follow.
    if (Same(shot.playerPreviousLocation, kZero)) {
        if (!Player()) return;
        const Vec3 scatter{Random::Range(-explosionRandomRange.x, explosionRandomRange.x),
                           Random::Range(-explosionRandomRange.y, explosionRandomRange.y), 0};
        shot.playerPreviousLocation = Player()->Position() + scatter;
        AimAt(shot, shot.playerPreviousLocation);
    }
    if (Distance(shot.Position(), shot.playerPreviousLocation) >= explodeDetectionRadius) return;

    const DelayExplodeParameters& blast = ForLevel(delayExplodeParameters, tagLevel);
    const Ref<Object> effect =
        EffectPooler::SharedInstance->SpawnPoolObject(blast.explosionEffectName, shot.Position());
    // The damage goes to the zone, scaled from the shot's damage at this moment. Without an effect
    // or a zone the shot still ends.
    if (const auto zone = effect ? effect->Get<DamageZone>() : nullptr) {
        zone->Initialize(blast.zoneDamageRatio * shot.currentDamage);
    }
    shot.DeActivate(true);
}

void ProjectileManager::Explosive(Projectile& shot) {
    const int level = shot.LevelOf(TagName::Explosive);
    if (level <= 0) return;
    const ExplosiveParameters& blast = ForLevel(explosiveParameters, level);
    // The chance is a percentage: 25 passes on rolls of 0 to 24, and 0 never passes.
    if (blast.explosionChance <= static_cast<float>(Random::Range(0, 100))) return;

    if (debugIndicatorTemplate) Spawn(*debugIndicatorTemplate, shot.Position()).SetLocalScale(Vec3(blast.radius));
    // Rounded up, so 3.3 deals 4 and a small positive share still deals 1.
    const int damage = CeilToInt(blast.damageRatio * shot.currentDamage);
    for (const Ref<IRunnerEnemy>& enemy : GetEnemiesInRange(shot.Position(), blast.radius)) {
        enemy->TakeDamage(damage, false, false, false);
    }
}

void ProjectileManager::Pierce(Projectile& shot, int tagLevel) {
    // Only the first pierce costs damage: at a ratio of 0.5, 20 becomes 10 and stays 10 through
    // later ones.
    if (!std::exchange(shot.hasPierced, true)) shot.currentDamage *= ForLevel(pierceRatios, tagLevel);
}

bool ProjectileManager::Ricochet(Projectile& shot, int tagLevel) {
    const RicochetParameters& ricochet = ForLevel(ricochetParameters, tagLevel);
    // The first bounce does not depend on maxCount. With a maxCount of 3 the shot bounces at
    // counts 0, 1 and 2.
    if (shot.ricochetCount > 0 && shot.ricochetCount >= ricochet.maxCount) return false;

    const Vec3 from = shot.Position();
    std::vector<Ref<IRunnerEnemy>> candidates = GetEnemiesInRange(from, ricochet.range);
    std::erase_if(candidates, [&](const Ref<IRunnerEnemy>& enemy) {
        const Vec3 way = enemy->Position() - from;
        // The angle is measured from straight up, not from the shot's heading: an enemy at offset
        // (1, 1) lies at 45 degrees, and one straight below at 180.
        return Contains(shot.hitEnemies, enemy) || std::abs(std::atan2(way.x, way.y) * kRadToDeg) >= ricochet.maxAngle;
    });
    if (candidates.empty()) return false;
    AimAt(shot, Random::Pick(candidates)->Position());

    // The shot takes on the ricochet's look and speed, but keeps its own modifiers and damage.
    const float initialDamage = shot.initialDamage;
    const float damage = shot.currentDamage;
    ricochetSet->Modifiers().ApplyModifier(shot.Modifiers());
    shot.Initialize(ricochetSet, shot.isCrit, 1);
    // Starting again from 0 gives HeatSeek its full seekDuration after the bounce.
    shot.existTimer = 0;
    shot.initialDamage = initialDamage;
    // The reduction applies to the first bounce alone: at 0.6, 10 becomes 6 and later bounces keep
    // 6.
    shot.currentDamage = shot.ricochetCount == 0 ? damage * ricochet.damageReduction : damage;
    ++shot.ricochetCount;
    return true;
}

// Lets a copy bounce while the shot itself flies on. The copy gets the same share of its damage: a
// shot at 15 of 20 passes 0.75.
void ProjectileManager::SpawnRicochet(Projectile& shot, int tagLevel) {
    const Ref<Projectile> copy = Projectile::Fire(shot.projectileSet, shot.Position(), shot.Owner().Rotation(),
                                                  shot.isCrit, Ratio(shot.currentDamage, shot.initialDamage, 1));
    if (!copy) return;
    if (Ricochet(*copy, tagLevel)) {
        shot.hasPiercedRico = true;
        copy->stopPierce = true;
    } else {
        // With nothing to bounce to, the copy is withdrawn and hasPiercedRico on the shot is left
        // unchanged.
        copy->DeActivate(false);
    }
}

}  // namespace vmag
