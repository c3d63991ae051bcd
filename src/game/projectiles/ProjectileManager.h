#pragma once

#include "engine/scene/Component.h"
#include "game/projectiles/ModifierParameters.h"

namespace vmag {

class IRunnerEnemy;
class Projectile;
class ProjectileSet;

// Moves every Projectile of a level in the fixed step, resolves its hits and runs its modifiers.
class ProjectileManager : public Component {
public:
    static inline Ref<ProjectileManager> Instance;

    std::vector<Ref<Projectile>> allProjectiles;
    // In the order of firing. A shot that ends leaves an empty entry until the end of the next fixed step.
    std::vector<Ref<Projectile>> activeProjectiles;
    std::vector<Ref<IRunnerEnemy>> allEnemies;
    Ref<Object> playerTransform;
    // Where shots are culled, each as (minimum, maximum).
    Vec2 BoundX{0, 0};
    Vec2 BoundY{0, 0};
    std::vector<std::string> ProjectileCollisionMask;

    float accelerateFactor = 0;
    float minProjectileSpeed = 0;
    float maxProjectileSpeed = 0;
    float heatSeekRefreshDelayTime = 1;
    std::vector<HeatSeekParameters> heatSeekParameters;
    // The share of its damage that a shot keeps after its first hit.
    std::vector<float> pierceRatios;
    Ref<Object> debugIndicatorTemplate;
    std::vector<ExplosiveParameters> explosiveParameters;
    Ref<ProjectileSet> ricochetSet;
    std::vector<RicochetParameters> ricochetParameters;
    std::vector<ExpandParameters> expandParameters;
    int maxBounceCount = 2;
    float explodeDetectionRadius = 0.5f;
    Vec2 explosionRandomRange{0, 0};
    std::vector<DelayExplodeParameters> delayExplodeParameters;
    float selfRotateSpeed = 10;
    float headShotKillChance = 0.05f;

    void AddProjectile(Ref<Projectile> newProjectile) { allProjectiles.push_back(newProjectile); }
    void RegisterActiveProjectile(Projectile& projectile);
    void UnregisterActiveProjectile(Projectile& projectile);
    // Ignores an inactive enemy.
    void AddEnemy(Ref<IRunnerEnemy> newEnemy);
    void RemoveEnemy(Ref<IRunnerEnemy> removeEnemy) { Remove(allEnemies, removeEnemy); }
    std::vector<Ref<IRunnerEnemy>> GetEnemiesInRange(Vec3 position, float radius) const;

    // Decides what becomes of a shot that has hit something.
    void RegisterHit(Projectile& shot);
    // Bounces or culls a shot at the edges; true when it was culled.
    bool OutOfBound(Projectile& shot);
    void GetBounds();
    void UpdateTrail(Projectile& shot);
    // Points the object's forward axis at a point of the play plane.
    static void LookAtIn2D(Object& transform, Vec2 point);

    // The modifiers that act in every step.
    void Accelerate(Projectile& shot, int tagLevel);
    void HeatSeek(Projectile& shot, int tagLevel);
    void HeatSeekLookForTarget(Projectile& shot);
    void Expand(Projectile& shot, int tagLevel);
    void DelayExplode(Projectile& shot, int tagLevel);
    void SelfRotate(Projectile& shot);

    // The modifiers that act on a hit.
    void Explosive(Projectile& shot);
    void Pierce(Projectile& shot, int tagLevel);
    // False when there is nobody to fly on to.
    bool Ricochet(Projectile& shot, int tagLevel);
    // A piercing shot flies on, and a copy of it ricochets.
    void SpawnRicochet(Projectile& shot, int tagLevel);

    static void Describe(Type<ProjectileManager>& type);

private:
    void OnWake() override { Instance = this; }
    void OnFixedStep() override;

    void FetchAhead(int index) const;
    void Advance(Projectile& shot);
    void RunStepModifiers(Projectile& shot);
    void Bounce(Projectile& shot);
    void Place(Projectile& shot, int index);
    void CloseGaps();
    Ref<Object> Player();
    static void AimAt(Projectile& shot, Vec3 point);
    void Check(Problems& problems) const;

    // The number that a shot at the front of activeProjectiles carries as its place.
    int64_t m_firstIndex = 0;
};

}  // namespace vmag
