/*
 * Turns the state of the chomp charge into visible and audible effects. ChompEffects polls the
 * shared PlayerStats in each frame, compares its chosen condition with the state it last applied,
 * and acts only when the two differ. ChompPickupEffect doesn't poll: it listens to the static
 * pickup event while enabled and runs one tween over its sprite's material.
 */
#include "game/player/ChompEffects.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/loot/ChompChargePickup.h"
#include "game/player/PlayerStats.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

REGISTER_TYPE(ChompEffects);
REGISTER_TYPE(ChompPickupEffect);

void ChompEffects::Describe(Type<ChompEffects>& type) {
    type.Field("m_activationMethod", &ChompEffects::m_activationMethod);
    type.Field("m_specificChargePercent", &ChompEffects::m_specificChargePercent);
    type.Field("m_minimumActivationDuration", &ChompEffects::m_minimumActivationDuration);
    type.Field("m_particles", &ChompEffects::m_particles);
    type.Field("m_onActivationSound", &ChompEffects::m_onActivationSound);
    type.Field("m_useSceneEvents", &ChompEffects::m_useSceneEvents);
    type.Field("m_onActivation", &ChompEffects::m_onActivation);
    type.Field("m_onDeactivation", &ChompEffects::m_onDeactivation);
    type.Field("chompReadyGlow", &ChompEffects::chompReadyGlow);
    type.State("m_isActive", &ChompEffects::m_isActive);
    type.Operation("ToggleVmagGlow", &ChompEffects::ToggleVmagGlow);
    type.Operation("SetParticlesActive", &ChompEffects::SetParticlesActive);
}

bool ChompEffects::IsMethodMet(const PlayerStats& stats) const {
    switch (m_activationMethod) {
        case ActivationMethod::AtAnyCharge: return !stats.AtNoChompCharge();
        case ActivationMethod::AtSpecificCharge: return stats.ChompChargePercentage() >= m_specificChargePercent;
        case ActivationMethod::AtMaxCharge: return stats.AtMaxChompCharge();
        case ActivationMethod::OnChompInitiated: return stats.isChomping;
    }
    return false;
}

void ChompEffects::ActivateWhenMethodMet() {
    // An active effect isn't tested again until its minimum time has run out. With a duration of
    // 0.5, a condition that fails after 0.1 seconds still leaves the effect on for about 0.4 more.
    // The timer is ignored while inactive, so a new activation is never delayed.
    if (m_isActive && m_minActivationTimer > 0) {
        m_minActivationTimer -= Clock::Delta();
        return;
    }
    // Without a PlayerStats instance the condition counts as unmet, which switches a running
    // effect off.
    const bool met = PlayerStats::Instance && IsMethodMet(*PlayerStats::Instance);
    // The exchange stores the new state and yields the old one, so the steps below run on a change
    // and not in each frame.
    if (std::exchange(m_isActive, met) == met) return;
    ToggleVmagGlow(met);
    SetParticlesActive(met);
    m_minActivationTimer = m_minimumActivationDuration;
}

void ChompEffects::ToggleVmagGlow(bool active) {
    // Deactivation leaves the glow alone. A component set to AtMaxCharge only lights it, and
    // putting it out takes another one set to OnChompInitiated that refers to the same Animator.
    if (!active || !chompReadyGlow) return;
    if (m_activationMethod == ActivationMethod::AtMaxCharge) chompReadyGlow->SetBool("GlowOn", true);
    if (m_activationMethod == ActivationMethod::OnChompInitiated) chompReadyGlow->SetBool("GlowOn", false);
}

void ChompEffects::SetParticlesActive(bool active) {
    // This doesn't touch m_isActive, so a direct call switches the effects without changing what
    // the next frame's check compares against.
    for (const auto particles : m_particles) {
        if (particles) active ? particles->Play() : particles->Stop();
    }
    if (active) PlaySound(m_onActivationSound, Position());
    if (m_useSceneEvents) (active ? m_onActivation : m_onDeactivation).Raise();
}

void ChompPickupEffect::Describe(Type<ChompPickupEffect>& type) {
    type.Field("effectTime", &ChompPickupEffect::effectTime);
}

void ChompPickupEffect::OnWake() {
    spriteRenderer = Get<SpriteRenderer>();
    spriteRenderer->OwnMaterial().shine = false;
}

void ChompPickupEffect::OnEnable() {
    // The event is static and shared by all pickups, so each subscription is paired with the
    // removal in OnDisable.
    ChompChargePickup::OnPickup.Subscribe(this, &ChompPickupEffect::Shine);
}

void ChompPickupEffect::OnDisable() {
    ChompChargePickup::OnPickup.Unsubscribe(this);
}

void ChompPickupEffect::Shine() {
    // A pickup during a running sweep is ignored, so quick pickups don't throw the shine back to
    // its start.
    if (m_shine.IsRunning()) return;
    spriteRenderer->OwnMaterial().shine = true;
    spriteRenderer->OwnMaterial().shineLocation = 0;
    m_shine = StartTween(*this, {.seconds = effectTime,
                                 .ease = Ease::InOutQuad,
                                 .onUpdate = [this](float at) { spriteRenderer->OwnMaterial().shineLocation = at; },
                                 .onComplete = [this] { spriteRenderer->OwnMaterial().shine = false; }});
}

}  // namespace vmag
