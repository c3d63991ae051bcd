#pragma once

#include "engine/core/Color.h"
#include "engine/physics/Collider.h"

namespace vmag {

// A weak bolt that glances off the machine, and only sometimes hurts it.
class EnemyLaser : public Component, public ContactListener {
public:
    int laserDamage = 1;
    float laserSpeed = 5;
    float laserLifeTime = 2;
    Vec3 laserDirection{0, -1, 0};
    // In percent.
    int chanceOfDamage = 10;
    bool isUsingEffect = false;
    Ref<Object> impactParticles;
    Color ricochetColor;
    Vec3 ricochetScale{0.6f, 0.6f, 0.6f};
    float ricochetSpeed = 4;

    // A 0 keeps the template's value.
    void Initialize(int damage, float speed);

    static void Describe(Type<EnemyLaser>& type);

private:
    void OnFixedStep() override;
    void OnContactEnter(Collider& other) override;
    void Ricochet(const Collider& off);

    float laserTimer = 0;
};

// Marks an object as an enemy's laser.
class EnemyLaserTemp : public Component {};

}  // namespace vmag
