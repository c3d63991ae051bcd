/*
 * Finds and hurts the machine, turns objects, handles pooled effects and shots, and works out
 * blast and beam damage for enemy code. The functions keep no state: they look up the game, player
 * and pool singletons at each call, and what must last between calls, such as a heading, an effect
 * or a beam's heat, belongs to the caller.
 */
#include "game/enemies/Combat.h"

#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"

namespace vmag {

std::optional<Vec3> PlayerPosition() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || !game->playerHealth) return {};
    return game->playerHealth->Position();
}

void HurtPlayer(int amount, bool useHitEffect, bool ignoreInvincible) {
    if (PlayerStats::Instance) PlayerStats::Instance->DoDamage(amount, useHitEffect, ignoreInvincible);
}

bool IsOutsidePlayArea(Vec3 point, Vec2 margin) {
    // Needs a live GameManager, where PlayerPosition settles for none.
    const GameManager& game = *GameManager::Instance;
    // In each bound, x is the low edge and y the high one. With XBounds of -5 to 5 and a margin of
    // 1, 6 is still inside and 6.1 is out.
    return point.x < game.XBounds.x - margin.x || point.x > game.XBounds.y + margin.x ||
           point.y < game.YBounds.x - margin.y || point.y > game.YBounds.y + margin.y;
}

Quat FacingAlong(Vec2 direction) {
    return FromEuler(0.01f - Heading(direction), 90, 90);
}

void TurnNoseToPlayer(Object& object, Vec3 from, Vec3& heading, float rate) {
    const std::optional<Vec3> player = PlayerPosition();
    if (!player) return;
    heading = Lerp(heading, Normalized(from - *player), Clock::Delta() * rate);
    IRunnerEnemy::LookAtIn2D(object, XY(object.Position() + heading));
}

Ref<Object> SpawnEffect(std::string_view tag, Vec3 position, Quat rotation) {
    const Ref<EffectPooler> pool = EffectPooler::SharedInstance;
    return pool ? pool->SpawnPoolObject(tag, position, rotation) : nullptr;
}

Ref<Object> AttachEffect(std::string_view tag, Object& holder) {
    const Ref<EffectPooler> pool = EffectPooler::SharedInstance;
    const Ref<Object> effect = pool ? pool->GetPooledObject(tag) : nullptr;
    if (!effect) return {};
    effect->SetParent(holder, Keep::LocalPose);
    effect->SetLocalPosition(kZero);
    effect->SetRotation(kNoRotation);
    effect->SetActive(true);
    return effect;
}

Ref<Object> FireShot(std::string_view tag, Ref<ProjectileSet> set, const Object& muzzle) {
    const Ref<Object> shot = SpawnEffect(tag, muzzle.Position(), muzzle.Rotation());
    if (shot) shot->Get<Projectile>()->Initialize(set, false, 1);
    return shot;
}

void ReleaseEffect(Ref<Object>& effect) {
    // The caller's reference is emptied before the effect is switched off, so a second release
    // does nothing.
    if (const Ref<Object> held = std::exchange(effect, {})) held->SetActive(false);
}

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& object : objects) object->SetActive(active);
}

bool BlastEnemies(Vec3 center, float radius, int damage) {
    // The victims are settled before the first hit, so enemies that die or appear through the
    // damage do not disturb the loop.
    std::vector<Ref<IRunnerEnemy>> victims = FindAll<IRunnerEnemy>();
    std::erase_if(victims, [&](const Ref<IRunnerEnemy>& enemy) {
        return enemy->IsHazard || enemy->IgnorePlayerShots || Distance(enemy->Position(), center) > radius;
    });
    for (const Ref<IRunnerEnemy>& victim : victims) victim->TakeDamage(damage, false, false, false);
    return !victims.empty();
}

int BeamDamage(float& heat, int amount, float tickTime, float minScale, float maxScale, float maxTime) {
    // This tick uses the heat from before it. With scales 1 to 3, a maxTime of 4 and a heat of 2,
    // the scale is 2, and an amount of 5 deals 10.
    const float scale = Lerp(minScale, maxScale, Ratio(heat, maxTime));
    heat = Clamp(heat + 2 * tickTime, 0, maxTime);
    return CeilToInt(amount * scale);
}

}  // namespace vmag
