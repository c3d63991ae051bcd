/*
 * Plays particle effects by name at a given position, and runs a set of systems in random turns.
 * EmitAtPosition raises one static event, which reaches the controllers that subscribed in OnWake;
 * those listening under that name burst their systems there. RandomParticleActivator stands apart,
 * with a routine that plays, waits, stops and draws again.
 */
#include "game/effects/ParticleController.h"

#include "engine/render/ParticleSystem.h"
#include "packages/sound/SoundTrigger.h"

namespace vmag {

REGISTER_TYPE(ParticleController);

void ParticleController::Describe(Type<ParticleController>& type) {
    type.Field("_effectName", &ParticleController::_effectName).Required();
    type.Operation("EmitAtPosition", &ParticleController::EmitAtPosition);
}

void ParticleController::OnWake() {
    _soundCueTrigger = Get<SoundTrigger>();
    _particleSystems = Owner().GetAllInChildren<ParticleSystem>();
    _emitTriggered.Subscribe(this, &ParticleController::OnEmitTriggered);
    Start(BeginListening());
}

// Pools wake their triggers while the scene is being set up, and those must not go off.
Routine ParticleController::BeginListening() {
    co_await NextFrame();
    _isListening = true;
}

void ParticleController::EmitAtPosition(std::string_view effectName, Vec3 position) {
    if (!effectName.empty()) _emitTriggered.Raise(effectName, position);
}

void ParticleController::OnEmitTriggered(std::string_view effectName, Vec3 position) {
    // Several controllers may share a name, and then each listening one emits.
    if (_isListening && effectName == _effectName) Emit_Internal(position);
}

void ParticleController::Emit_Internal(Vec3 position) {
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        // Only the first burst sets the number, rounded up: a count of 2.2 emits 3. A system
        // without bursts is passed over, though the sound still plays.
        if (!system->bursts.empty()) system->EmitAt(position, CeilToInt(system->bursts.front().count));
    }
    if (_soundCueTrigger) _soundCueTrigger->Play();
}

REGISTER_TYPE(ParticleTrigger);

void ParticleTrigger::Describe(Type<ParticleTrigger>& type) {
    type.Field("_effectName", &ParticleTrigger::_effectName).Required();
}

void ParticleTrigger::OnEnable() {
    ParticleController::EmitAtPosition(_effectName, Position());
    // Switched off once the event is raised, so that enabling the object again triggers the effect
    // again.
    Owner().SetActive(false);
}

REGISTER_TYPE(RandomParticleActivator);

void RandomParticleActivator::Describe(Type<RandomParticleActivator>& type) {
    type.Field("ParticlesToActivate", &RandomParticleActivator::ParticlesToActivate);
    type.Field("ActivationTimeMinMax", &RandomParticleActivator::ActivationTimeMinMax);
    type.Field("AmountAtOnce", &RandomParticleActivator::AmountAtOnce);
}

Routine RandomParticleActivator::Cycle() {
    for (;;) {
        // The cap keeps RandomParticle from searching forever: with 3 systems and an amount of 5,
        // 3 are drawn, and an empty list draws none.
        for (int i = 0; i < std::min(AmountAtOnce, Count(ParticlesToActivate)); ++i)
            ParticlesToActivate[RandomParticle()]->Play();
        co_await RealSeconds(Random::Range(ActivationTimeMinMax.x, ActivationTimeMinMax.y));
        for (const Ref<ParticleSystem>& system : ParticlesToActivate) system->Stop();
        // Frees every index for the next round; left filled, the list would in time leave
        // RandomParticle nothing to find.
        previousParticles.clear();
    }
}

int RandomParticleActivator::RandomParticle() {
    for (;;) {
        const int index = Random::Range(0, Count(ParticlesToActivate));
        if (!Contains(previousParticles, index)) return previousParticles.emplace_back(index);
    }
}

REGISTER_TYPE(BossDeathParticles);

void BossDeathParticles::Describe(Type<BossDeathParticles>& type) {
    type.Field("Particles", &BossDeathParticles::Particles);
}

}  // namespace vmag
