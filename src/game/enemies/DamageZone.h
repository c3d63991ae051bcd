#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class ParticleSystem;
class ParticleTrigger;
class SoundCue;

// The blast that a delayed-explosion shot leaves: it warns, hits the machine once if it is inside, and goes.
class DamageZone : public Component {
public:
    Ref<Animator> animator;
    // The blast, and the two that announce it.
    Ref<ParticleSystem> particle;
    Ref<ParticleSystem> appearParticle;
    Ref<ParticleSystem> idleParticle;
    Ref<ParticleTrigger> particleTrigger;
    Ref<SoundCue> onActivateSound;
    float zoneRadius = 1;
    // The damage of the one hit.
    float damagePerSec = 0;
    // The zone's whole life; the blast comes after four fifths of it.
    float damageTickDelay = 2;

    void Initialize(float zoneDamage);

    static void Describe(Type<DamageZone>& type);

private:
    void OnEnable() override { Restart(_damageRoutine, Live()); }
    void OnDisable() override;
    Routine Live();
    void Blast();

    RoutineHandle _damageRoutine;
};

}  // namespace vmag
