/*
 * Declares the component that sits between the player's animator and its effects. The public
 * operations take no arguments, and each hands one configured reference to a private helper that
 * makes the checks.
 */
#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
class PlayerController;

// Feeds the animator beside it with the machine's lean, and plays the particles and sounds that its clips call for.
class VormagantAnimationHelper : public Component {
public:
    // While this is false, OnFrame leaves the animator's "Lean" parameter alone. UpdateLean can
    // still be called directly.
    bool lerpLean = false;
    // A plain factor on the lean, not a rate over time. At 0 the lean stays 0.
    float leanLerpSpeed = 0;
    // Gates the sounds too.
    bool EnableParticles = false;
    Ref<ParticleSystem> chompParticle;
    Ref<ParticleSystem> vomitParticle;
    Ref<ParticleSystem> overchargeNova;
    Ref<ParticleSystem> eyeGlowParticle;
    Ref<ParticleSystem> gemGlowParticle;
    Ref<AudioSource> audioSource;
    Ref<AudioClip> vomitAudioClip;
    Ref<AudioClip> chompAudioClip;

    void UpdateLean();
    void PlayChompParticle() { Play(chompParticle); }
    void PlayVomitParticle() { Play(vomitParticle); }
    void StopVomitParticle() { Stop(vomitParticle); }
    void PlayOverChargeNova() { Play(overchargeNova); }
    void PlayEyeGlow() { Play(eyeGlowParticle); }
    void StopEyeGlow() { Stop(eyeGlowParticle); }
    void PlayGemGlow() { Play(gemGlowParticle); }
    void StopGemGlow() { Stop(gemGlowParticle); }
    void PlayVomitSound() { PlayClip(vomitAudioClip); }
    void PlayChompSound() { PlayClip(chompAudioClip); }

    static void Describe(Type<VormagantAnimationHelper>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void Play(Ref<ParticleSystem> particles) const;
    void Stop(Ref<ParticleSystem> particles) const;
    void PlayClip(Ref<AudioClip> clip) const;

    // Both are looked up in OnStart. Until then UpdateLean returns without doing anything.
    Ref<PlayerController> playerController;
    Ref<Animator> playerAnimator;
};

}  // namespace vmag
