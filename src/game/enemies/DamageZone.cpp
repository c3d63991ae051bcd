/*
 * Runs a timed blast. Enabling the object starts the countdown in Live, which calls Blast, lingers
 * briefly and switches the object off. Initialize sets the damage and plays the warning but does
 * not start the countdown, and the damage is read when the blast comes.
 */
#include "game/enemies/DamageZone.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/ParticleController.h"
#include "game/enemies/Combat.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

REGISTER_TYPE(DamageZone);

void DamageZone::Describe(Type<DamageZone>& type) {
    type.Field("animator", &DamageZone::animator);
    type.Field("particle", &DamageZone::particle);
    type.Field("appearParticle", &DamageZone::appearParticle);
    type.Field("idleParticle", &DamageZone::idleParticle);
    type.Field("particleTrigger", &DamageZone::particleTrigger);
    type.Field("onActivateSound", &DamageZone::onActivateSound);
    type.Field("zoneRadius", &DamageZone::zoneRadius);
    type.Field("damagePerSec", &DamageZone::damagePerSec);
    type.Field("damageTickDelay", &DamageZone::damageTickDelay);
}

void DamageZone::Initialize(float zoneDamage) {
    zoneRadius = 1;
    damagePerSec = zoneDamage;
    if (animator) animator->SetTrigger("Explode");
    PlaySound(onActivateSound, Position());
    if (appearParticle) appearParticle->Play();
    if (idleParticle) idleParticle->Play();
}

void DamageZone::OnDisable() {
    // A zone switched off early must not blast later, nor cut short its next use.
    _damageRoutine.Stop();
    if (particle) particle->Owner().SetActive(false);
}

Routine DamageZone::Live() {
    // With a delay of 2, the blast comes at 1.6 seconds and the zone goes 0.4 seconds later.
    co_await Seconds(0.8f * damageTickDelay);
    Blast();
    co_await Seconds(0.2f * damageTickDelay);
    Owner().SetActive(false);
}

void DamageZone::Blast() {
    if (particle && !particle->IsPlaying()) {
        particle->Owner().SetActive(true);
        particle->Play();
    }
    if (particleTrigger) particleTrigger->Owner().SetActive(true);
    if (appearParticle) appearParticle->StopAndClear();
    if (idleParticle) idleParticle->StopAndClear();

    const std::optional<Vec3> player = PlayerPosition();
    // Depth is left out of the distance. Fractions round up, so 2.1 costs the machine 3.
    if (player && Distance(XY(*player), XY(Position())) < zoneRadius) HurtPlayer(CeilToInt(damagePerSec));
}

}  // namespace vmag
