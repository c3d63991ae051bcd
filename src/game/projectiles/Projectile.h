#pragma once

#include <optional>

#include "game/projectiles/ModiferList.h"
#include "game/projectiles/Shot.h"

namespace vmag {

class Collider;
class IRunnerEnemy;
class ProjectileManager;
class ProjectileSet;
class SoundCue;
class Sprite;
class SpriteRenderer;

// What the modifiers remember during one flight.
struct ProjectileFlight {
    // Since the start or the last ricochet.
    float existTimer = 0;
    float expandTimer = 0;
    bool hasPierced = false;
    bool stopPierce = false;
    bool hasPiercedRico = false;
    Ref<Object> seekTarget;
    float heatSeekRefreshDelayTimer = 0;
    std::vector<Ref<IRunnerEnemy>> hitEnemies;
    int ricochetCount = 0;
    int bounceCount = 0;
    // Where DelayExplode aims; zero until it has chosen.
    Vec3 playerPreviousLocation = kZero;
};

// A pooled shot of the in-run gun or of an enemy. The ProjectileManager moves it.
class Projectile : public Shot, public ProjectileFlight {
public:
    static constexpr std::string_view kPoolTag = "Projectile";
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr std::string_view EnemyTag = "Enemy";
    static constexpr float kBounceLockOut = 0.5f;

    Ref<SpriteRenderer> spriteRenderer;
    Ref<Object> trailTransform;
    Ref<SpriteRenderer> trailSpriteRenderer;
    float forcedDamage = 0;
    bool forceSetDamage = false;
    float bounceTimer = kBounceLockOut;

    Ref<ProjectileSet> projectileSet;
    bool isPlayerProjectile = false;
    float colliderRadius = 0.1f;
    float initialDamage = 0;
    float currentDamage = 0;
    bool isCrit = false;
    std::string hitEffect;
    Ref<SoundCue> modifierSound;

    // Takes a shot from the effect pool and sends it along the rotation's forward axis. None without such a pool.
    static Ref<Projectile> Fire(Ref<ProjectileSet> set, Vec3 position, Quat rotation, bool crit = false,
                                float critDamageMulti = 1);

    void Initialize(Ref<ProjectileSet> set, bool crit, float critDamageMulti);
    // Arms a shot without a set. A missing list or sprite leaves the present one.
    void Initialize(float speed, float damage, bool crit, const ModiferList* newModifierList,
                    Ref<Sprite> projectileSprite);

    // The set's own list, unless the shot was given another.
    const ModiferList& Modifiers() const;
    int LevelOf(TagName tag) const { return Modifiers().IfContainsTag(tag); }

    // One fixed step of flight; says whether anything was hit.
    bool MoveAndCheckForCollision();
    void HitEnemy(IRunnerEnemy& targetEnemy);
    void DeActivate(bool useHitEffect);
    void SpawnHitEffect();

    static void Describe(Type<Projectile>& type);

private:
    friend class ProjectileManager;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void Dress(const ProjectileSet& set);
    void Arm(float speed, float damage, bool crit);
    bool Strike(Collider& target);

    std::optional<ModiferList> m_ownModifiers;
    // The colliders touched in this flight; each is hit only once.
    std::vector<EntityId> _hitInstanceIds;
    // The shot's place among the manager's active ones, counted as the manager says.
    int64_t m_activeIndex = -1;
    bool m_trailGrown = false;
};

}  // namespace vmag
