#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class ParticleSystem;
class PlayerStats;
class SoundCue;
class SpriteRenderer;

// Switches particles, a sound, events and the machine's glow by the state of the chomp charge.
class ChompEffects : public Component {
public:
    enum class ActivationMethod { AtAnyCharge, AtSpecificCharge, AtMaxCharge, OnChompInitiated };

    ActivationMethod m_activationMethod = ActivationMethod::AtAnyCharge;
    // A share of the full charge, 0..1.
    float m_specificChargePercent = 0;
    float m_minimumActivationDuration = 0;
    std::vector<Ref<ParticleSystem>> m_particles;
    Ref<SoundCue> m_onActivationSound;
    bool m_useSceneEvents = false;
    SceneEvent m_onActivation;
    SceneEvent m_onDeactivation;
    Ref<Animator> chompReadyGlow;

    void ActivateWhenMethodMet();
    // A full charge lights the glow, and the start of a chomp puts it out.
    void ToggleVmagGlow(bool active);
    void SetParticlesActive(bool active);

    static void Describe(Type<ChompEffects>& type);

private:
    void OnFrame() override { ActivateWhenMethodMet(); }
    bool IsMethodMet(const PlayerStats& stats) const;

    bool m_isActive = false;
    float m_minActivationTimer = 0;
};

// Sweeps a shine over the sprite beside it when a piece of charge is collected.
class ChompPickupEffect : public Component {
public:
    float effectTime = 0.1f;

    static void Describe(Type<ChompPickupEffect>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Shine();

    Ref<SpriteRenderer> spriteRenderer;
    RoutineHandle m_shine;
};

}  // namespace vmag
