/*
 * Links the player's animation with its movement, effects and sound. In one direction, OnFrame
 * reads the lean from the PlayerController and writes it to the animator. In the other, the
 * registered operations start and stop effects, all passing through Play, Stop and PlayClip, where
 * one flag can silence them together.
 */
#include "game/player/VormagantAnimationHelper.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerController.h"

namespace vmag {

REGISTER_TYPE(VormagantAnimationHelper);

void VormagantAnimationHelper::Describe(Type<VormagantAnimationHelper>& type) {
    type.Field("lerpLean", &VormagantAnimationHelper::lerpLean);
    type.Field("leanLerpSpeed", &VormagantAnimationHelper::leanLerpSpeed);
    type.Field("EnableParticles", &VormagantAnimationHelper::EnableParticles);
    type.Field("chompParticle", &VormagantAnimationHelper::chompParticle);
    type.Field("vomitParticle", &VormagantAnimationHelper::vomitParticle);
    type.Field("overchargeNova", &VormagantAnimationHelper::overchargeNova);
    type.Field("eyeGlowParticle", &VormagantAnimationHelper::eyeGlowParticle);
    type.Field("gemGlowParticle", &VormagantAnimationHelper::gemGlowParticle);
    type.Field("audioSource", &VormagantAnimationHelper::audioSource);
    type.Field("vomitAudioClip", &VormagantAnimationHelper::vomitAudioClip);
    type.Field("chompAudioClip", &VormagantAnimationHelper::chompAudioClip);
    type.Operation("PlayChompParticle", &VormagantAnimationHelper::PlayChompParticle);
    type.Operation("PlayVomitParticle", &VormagantAnimationHelper::PlayVomitParticle);
    type.Operation("StopVomitParticle", &VormagantAnimationHelper::StopVomitParticle);
    type.Operation("PlayOverChargeNova", &VormagantAnimationHelper::PlayOverChargeNova);
    type.Operation("PlayEyeGlow", &VormagantAnimationHelper::PlayEyeGlow);
    type.Operation("StopEyeGlow", &VormagantAnimationHelper::StopEyeGlow);
    type.Operation("PlayGemGlow", &VormagantAnimationHelper::PlayGemGlow);
    type.Operation("StopGemGlow", &VormagantAnimationHelper::StopGemGlow);
    type.Operation("PlayVomitSound", &VormagantAnimationHelper::PlayVomitSound);
    type.Operation("PlayChompSound", &VormagantAnimationHelper::PlayChompSound);
}

// The animator must sit on the same object, while the controller is searched for. Either may be
// missing, which UpdateLean tests before it uses them.
void VormagantAnimationHelper::OnStart() {
    playerAnimator = Get<Animator>();
    playerController = Find<PlayerController>();
}

void VormagantAnimationHelper::OnFrame() {
    if (lerpLean) UpdateLean();
}

// The sign of the direction's x gives the side: a distance of 0.5, an x of -1 and a factor of 2
// set "Lean" to -1. No frame time enters, so the result does not depend on the frame rate.
void VormagantAnimationHelper::UpdateLean() {
    if (!playerAnimator || !playerController) return;
    const float lean = playerController->distanceToLean * playerController->directionToLean.x * leanLerpSpeed;
    playerAnimator->SetFloat("Lean", lean);
}

// A missing effect is skipped, so a model may leave out those it has no use for.
void VormagantAnimationHelper::Play(Ref<ParticleSystem> particles) const {
    if (EnableParticles && particles) particles->Play();
}

// The flag gates stopping too, so clearing it does not by itself end an effect that is already
// running.
void VormagantAnimationHelper::Stop(Ref<ParticleSystem> particles) const {
    if (EnableParticles && particles) particles->Stop();
}

void VormagantAnimationHelper::PlayClip(Ref<AudioClip> clip) const {
    if (EnableParticles && audioSource) audioSource->PlayOneShot(clip);
}

}  // namespace vmag
