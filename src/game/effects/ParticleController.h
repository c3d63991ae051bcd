#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ParticleSystem;
class SoundTrigger;

// Owns the particle systems of one named effect, and bursts them wherever that name is triggered.
class ParticleController : public Component {
public:
    std::string _effectName;

    static void EmitAtPosition(std::string_view effectName, Vec3 position);

    static void Describe(Type<ParticleController>& type);

private:
    void OnWake() override;
    Routine BeginListening();
    void OnEmitTriggered(std::string_view effectName, Vec3 position);
    void Emit_Internal(Vec3 position);

    static inline Event<std::string_view, Vec3> _emitTriggered;
    std::vector<Ref<ParticleSystem>> _particleSystems;
    Ref<SoundTrigger> _soundCueTrigger;
    bool _isListening = false;
};

// Triggers a named effect at its own position whenever it is enabled, and switches its object off again.
class ParticleTrigger : public Component {
public:
    std::string _effectName;

    static void Describe(Type<ParticleTrigger>& type);

private:
    void OnEnable() override;
};

// Keeps a few of its particle systems playing, and draws others after random spans of real time.
class RandomParticleActivator : public Component {
public:
    std::vector<Ref<ParticleSystem>> ParticlesToActivate;
    Vec2 ActivationTimeMinMax;
    int AmountAtOnce = 1;

    static void Describe(Type<RandomParticleActivator>& type);

private:
    void OnStart() override { Start(Cycle()); }
    void OnDisable() override { StopRoutines(); }
    Routine Cycle();
    // One not yet drawn in this cycle.
    int RandomParticle();

    std::vector<int> previousParticles;
};

// The particle systems of a boss's death, in the order they go off.
class BossDeathParticles : public Component {
public:
    std::vector<Ref<ParticleSystem>> Particles;

    static void Describe(Type<BossDeathParticles>& type);
};

}  // namespace vmag
