#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// A boss's shot. It moves itself along its forward axis, and may home and change speed.
class EnemyProjectile : public Component {
public:
    int attackDamage = 0;
    float projectileSpeed = 0;
    // The pool tag of the effect of a hit.
    PoolTag<EffectPooler> particleEffect;
    float hitRange = 0.3f;
    bool isHoming = false;
    float turningSpeed = 0.8f;
    float endHomingAt = 4;
    float acceleration = 0;
    // Bounds of the speed under acceleration, as multiples of `projectileSpeed`.
    float minSpeedRatio = 0;
    float maxSpeedRatio = 0;

    // A damage of 0 keeps the template's.
    void Initialize(int damage);
    void DestroyProjectile(bool isHit);
    void Accelerate();

    static void Describe(Type<EnemyProjectile>& type);

private:
    void OnFrame() override;
    void Home();
    void HitPlayer();

    Vec3 currentDirection = kZero;
    float currentSpeed = 0;
    float endHomingTimer = 0;
};

}  // namespace vmag
