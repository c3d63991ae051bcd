#include "game/projectiles/ProjectileManager.h"

#include "engine/core/Prefetch.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/run/GameManager.h"
#include "packages/sound/SoundCue.h"

namespace vmag {
namespace {

// Shots are culled well outside the play area, and bounce at its very edge.
constexpr float kCullMargin = 1.3f;
constexpr float kBounceBand = 0.77f;

bool IsOutside(float value, Vec2 bounds) {
    return value < bounds.x || value > bounds.y;
}

}  // namespace

REGISTER_TYPE(ProjectileManager);

void ProjectileManager::Describe(Type<ProjectileManager>& type) {
    type.Field("playerTransform", &ProjectileManager::playerTransform);
    type.Field("ProjectileCollisionMask", &ProjectileManager::ProjectileCollisionMask);
    type.Field("accelerateFactor", &ProjectileManager::accelerateFactor);
    type.Field("minProjectileSpeed", &ProjectileManager::minProjectileSpeed);
    type.Field("maxProjectileSpeed", &ProjectileManager::maxProjectileSpeed);
    type.Field("heatSeekRefreshDelayTime", &ProjectileManager::heatSeekRefreshDelayTime);
    type.Field("heatSeekParameters", &ProjectileManager::heatSeekParameters);
    type.Field("pierceRatios", &ProjectileManager::pierceRatios);
    type.Field("debugIndicatorTemplate", &ProjectileManager::debugIndicatorTemplate);
    type.Field("explosiveParameters", &ProjectileManager::explosiveParameters);
    type.Field("ricochetSet", &ProjectileManager::ricochetSet);
    type.Field("ricochetParameters", &ProjectileManager::ricochetParameters);
    type.Field("expandParameters", &ProjectileManager::expandParameters);
    type.Field("maxBounceCount", &ProjectileManager::maxBounceCount);
    type.Field("explodeDetectionRadius", &ProjectileManager::explodeDetectionRadius);
    type.Field("explosionRandomRange", &ProjectileManager::explosionRandomRange);
    type.Field("delayExplodeParameters", &ProjectileManager::delayExplodeParameters);
    type.Field("selfRotateSpeed", &ProjectileManager::selfRotateSpeed);
    type.Field("headShotKillChance", &ProjectileManager::headShotKillChance);
    type.State("activeProjectiles", &ProjectileManager::activeProjectiles);
    type.State("allEnemies", &ProjectileManager::allEnemies);
    type.State("BoundX", &ProjectileManager::BoundX);
    type.State("BoundY", &ProjectileManager::BoundY);
    type.Rule(&ProjectileManager::Check);
}

void ProjectileManager::Check(Problems& problems) const {
    if (!ricochetParameters.empty() && !(ricochetSet && ricochetSet->isPlayerProjectile)) {
        problems.emplace_back("ricochets need a ricochetSet with isPlayerProjectile, or they change sides");
    }
}

void ProjectileManager::RegisterActiveProjectile(Projectile& projectile) {
    if (projectile.m_activeIndex >= 0) return;
    projectile.m_activeIndex = m_firstIndex + Count(activeProjectiles);
    activeProjectiles.emplace_back(projectile);
}

void ProjectileManager::UnregisterActiveProjectile(Projectile& projectile) {
    const int64_t index = std::exchange(projectile.m_activeIndex, -1) - m_firstIndex;
    if (index >= 0 && index < Count(activeProjectiles) && activeProjectiles[index].Pointer() == &projectile) {
        activeProjectiles[index] = nullptr;
    }
}

void ProjectileManager::Place(Projectile& shot, int index) {
    activeProjectiles[index] = shot;
    shot.m_activeIndex = m_firstIndex + index;
}

void ProjectileManager::CloseGaps() {
    int kept = 0;
    for (int i = 0; i < Count(activeProjectiles); ++i) {
        if (Projectile* shot = activeProjectiles[i].Pointer()) Place(*shot, kept++);
    }
    activeProjectiles.resize(kept);
}

void ProjectileManager::AddEnemy(Ref<IRunnerEnemy> newEnemy) {
    if (newEnemy && newEnemy->Owner().IsActive()) allEnemies.push_back(newEnemy);
}

std::vector<Ref<IRunnerEnemy>> ProjectileManager::GetEnemiesInRange(Vec3 position, float radius) const {
    std::vector<Ref<IRunnerEnemy>> found;
    for (const Ref<IRunnerEnemy>& enemy : allEnemies) {
        if (enemy && SqrLength(enemy->Position() - position) < radius * radius) found.push_back(enemy);
    }
    return found;
}

// Backwards, so that shots fired on the way first move in the next step. The shots that fly on close up behind the
// walk, each while it is at hand: a second pass over thousands of them would find none of them in the cache any more.
void ProjectileManager::OnFixedStep() {
    const int walked = Count(activeProjectiles);
    int kept = walked;
    for (int i = walked - 1; i >= 0; --i) {
        FetchAhead(i);
        Projectile* shot = activeProjectiles[i].Pointer();
        if (!shot) continue;
        Guarded(shot, [&] { Advance(*shot); });
        if (activeProjectiles[i].Id() != shot->Id()) continue;
        if (--kept == i) continue;
        activeProjectiles[i] = nullptr;
        Place(*shot, kept);
    }

    // Below `kept` there are only the places that the walk emptied. Renumbering the shots above it would visit them
    // all again, so their numbers start further on instead.
    activeProjectiles.erase(activeProjectiles.begin(), activeProjectiles.begin() + kept);
    m_firstIndex += kept;
    // A shot may have ended a shot already passed, or one fired during the walk.
    if (std::ranges::any_of(activeProjectiles, [](const Ref<Projectile>& shot) { return shot.Id() == EntityId{}; }))
        CloseGaps();
}

// A step spends little on each of thousands of shots, which lie all over the heap. So the walk asks ahead for what it
// will read, in stages, since each needs what the one before brought: a shot's handle, the shot, its object.
void ProjectileManager::FetchAhead(int index) const {
    constexpr int kStage = 8;
    if (index >= 3 * kStage) activeProjectiles[index - 3 * kStage].Id().Prefetch();
    if (index >= 2 * kStage) {
        if (const Projectile* shot = activeProjectiles[index - 2 * kStage].Pointer())
            Prefetch(shot, sizeof(Projectile));
    }
    if (index >= kStage) {
        if (const Projectile* shot = activeProjectiles[index - kStage].Pointer())
            Prefetch(&shot->Owner(), sizeof(Object));
    }
}

void ProjectileManager::Advance(Projectile& shot) {
    if (shot.MoveAndCheckForCollision() || OutOfBound(shot)) return;
    shot.existTimer += Clock::Delta();
    RunStepModifiers(shot);
    UpdateTrail(shot);
}

void ProjectileManager::RegisterHit(Projectile& shot) {
    shot.SpawnHitEffect();
    Explosive(shot);

    const int pierce = shot.LevelOf(TagName::Pierce);
    const int ricochet = shot.LevelOf(TagName::Ricochet);
    if (pierce > 0 && !shot.stopPierce) {
        Pierce(shot, pierce);
        if (ricochet > 0 && !shot.hasPiercedRico) SpawnRicochet(shot, ricochet);
    } else if (ricochet <= 0 || !Ricochet(shot, ricochet)) {
        shot.DeActivate(false);
    }
    if (shot.currentDamage <= 1) shot.DeActivate(true);
}

void ProjectileManager::GetBounds() {
    if (!GameManager::Instance) return;
    BoundX = GameManager::Instance->XBounds * kCullMargin;
    BoundY = GameManager::Instance->YBounds * kCullMargin;
}

bool ProjectileManager::OutOfBound(Projectile& shot) {
    if (Same(BoundX, Vec2(0))) GetBounds();
    const Vec3 position = shot.Position();
    const bool canBounce = shot.bounceCount < maxBounceCount && shot.LevelOf(TagName::Bounce) > 0;
    if (IsOutside(position.y, BoundY) || (!canBounce && IsOutside(position.x, BoundX))) {
        shot.DeActivate(false);
        return true;
    }

    if (shot.bounceTimer > 0) shot.bounceTimer -= Clock::Delta();
    if (canBounce && shot.bounceTimer <= 0 && IsOutside(position.x, BoundX * kBounceBand)) Bounce(shot);
    return false;
}

void ProjectileManager::Bounce(Projectile& shot) {
    shot.currentDirection.x = -shot.currentDirection.x;
    LookAtIn2D(shot.Owner(), XY(shot.Position() + shot.currentDirection));
    ++shot.bounceCount;
    shot.bounceTimer = Projectile::kBounceLockOut;
    PlaySound(shot.modifierSound, shot.Position());
}

// The trail grows out of the muzzle instead of sticking out behind it. Once grown it is left alone, and nothing else
// sets its scale before the shot ends, so it need not be looked at again in that flight.
void ProjectileManager::UpdateTrail(Projectile& shot) {
    if (shot.m_trailGrown) return;
    Object* trail = shot.trailTransform.Pointer();
    if (!trail) return;
    if (trail->LocalScale().z < 1) trail->SetLocalScale({1, 1, shot.existTimer * shot.currentSpeed});
    shot.m_trailGrown = trail->LocalScale().z >= 1;
}

void ProjectileManager::LookAtIn2D(Object& transform, Vec2 point) {
    // The hundredth of a degree keeps the angles readable when the point lies straight above or below.
    transform.SetEuler({-Heading(point - XY(transform.Position())) + 0.01f, 90, 90});
}

}  // namespace vmag
