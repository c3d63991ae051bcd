#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ParticleSystem;

// The pooled bubble that an enemy wears until its intro is over.
class EnemyShield : public Component {
public:
    Ref<ParticleSystem> shieldParticle;
    float deactivationDelay = 1;

    // Lets the bubble fade, and hands it back to the pool.
    void DisableShield();

    static void Describe(Type<EnemyShield>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void DeactivateObject();

    RoutineHandle m_fading;
};

}  // namespace vmag
