#pragma once

#include "engine/physics/Collider.h"
#include "game/pools/PoolTag.h"
#include "game/projectiles/Shot.h"

namespace vmag {

class BasePooler;
class PlayerProjectileTrail;

// A shot of the armory's guns, the drones and the turrets. It moves itself and hits what its collider touches.
class PlayerProjectile : public Shot, public ContactListener {
public:
    struct Attribute {
        float projectileSpeed = 0;
        int attackDamage = 0;
        // Tags of the effect pool.
        PoolTag<EffectPooler> particleEffect;
        PoolTag<EffectPooler> bossParticleEffect;

        static void Describe(Type<Attribute>& type);
    };

    Attribute normalAttack;
    bool isPierce = false;
    bool isHoming = false;
    float turningSpeed = 0.8f;
    // 0 is without limit.
    float homingTime = 0;
    float acceleration = 0;
    float maxSpeed = 10;
    // Where the shot ends outside a level.
    float offScreenDestroyYValue = 10;
    Ref<Object> defaultSprite;
    Ref<Object> superSprite;
    Ref<PlayerProjectileTrail> ricochetTrail;

    int attackDamage = 0;
    bool hasHitSomething = false;
    Ref<Object> currentTarget;
    // Zero is none.
    Vec3 desireAimTarget = kZero;
    bool shouldRicochet = false;
    int ricochetAmount = 0;
    float ricochetMaxDistance = 0;
    Ref<Object> nextRicochetTarget;

    // Takes a shot from a pool and sends it along the rotation's forward axis. None without the pool or the tag.
    static Ref<PlayerProjectile> Fire(Ref<BasePooler> pool, std::string_view tag, Vec3 position, Quat rotation,
                                      int damage, bool isSuper = false);

    // A damage of 0 stands for the shot's own.
    void Initialize(int desireAttackDamage, bool isSuper);
    // Picks the target to home on.
    void GetNewEnemies();
    void SetSideAttack(Vec3 aimPoint) { desireAimTarget = aimPoint; }
    void SetRicochet(bool to, int amount, float maxDistance);
    void CheckRicochet();
    void Accelerate();
    // Ends the shot with its hit effect.
    void DestroyProjectile(bool isBoss);
    void EndTrail();
    // The Euler angles that point the object's forward axis at a point.
    static Vec3 LookAtIn2D(const Object& transform, Vec3 point);

    static void Describe(Type<PlayerProjectile>& type);

private:
    void OnFixedStep() override;
    void OnContactEnter(Collider& other) override;

    void Homing();
    bool IsOutOfPlay(Vec3 position) const;
    void Retire();

    float homingTimer = 0;
};

}  // namespace vmag
