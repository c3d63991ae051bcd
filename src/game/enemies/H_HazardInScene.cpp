/*
 * Takes a pooled hazard through its life: a harmless warning, a harmful run, then switching itself
 * off. Arming it resets what the last use left behind and schedules the start, and the frame
 * update does nothing until that start has come. The marker is a separate object that blinks for
 * its own duration and shares no state with the hazard.
 */
#include "game/enemies/H_HazardInScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace vmag {

REGISTER_TYPE(H_HazardInScene);
REGISTER_TYPE(H_HazardWarning);

void H_HazardInScene::Describe(Type<H_HazardInScene>& type) {
    type.Field("VisualTransform", &H_HazardInScene::VisualTransform);
    type.Field("VisualsOnStarted", &H_HazardInScene::VisualsOnStarted);
    type.Field("LineVisuals", &H_HazardInScene::LineVisuals);
    type.Field("LineParticles", &H_HazardInScene::LineParticles);
    type.Field("Source", &H_HazardInScene::Source);
    type.Field("ChargeClip", &H_HazardInScene::ChargeClip);
    type.Field("StartedClip", &H_HazardInScene::StartedClip);
    type.Field("LoopStartedClip", &H_HazardInScene::LoopStartedClip);
    type.State("Started", &H_HazardInScene::Started);
}

void H_HazardInScene::StartAfterWarningTime(Ref<H_Hazard> hazard, float warningTime, float speed, float acceleration,
                                            bool flipVisuals, bool withVisuals) {
    Hazard = hazard;
    useVisuals = withVisuals;
    secondHazard = flipVisuals;
    currentSpeed = speed;
    selectedAcceleration = acceleration;
    // Either of a pair may be drawn from the pool in either role. A half turn about y keeps its down axis.
    Owner().SetEuler({0, flipVisuals ? 180 : 0, 0});

    // Switching the object off leaves these on, so a reused hazard would otherwise show its
    // running visuals during the warning.
    if (VisualsOnStarted) VisualsOnStarted->SetActive(false);
    if (LineParticles) LineParticles->Owner().SetActive(false);
    Owner().SetActive(true);
    SetHarmful(false);
    if (Source) {
        Source->Stop();
        Source->PlayOneShot(ChargeClip);
    }
    // A start still pending from an earlier arming would end this warning too soon.
    CancelCalls();
    CallLater(warningTime, &H_HazardInScene::StartHazard);
}

void H_HazardInScene::StartHazard() {
    SetHarmful(true);
    if (Source) {
        Source->clip = StartedClip;
        Source->loop = LoopStartedClip;
        Source->Play();
    }
    if (!useVisuals) return;
    if (!secondHazard) {
        // The line's far end lies along its local x: visuals 6 apart give (6, 0, 0). The line
        // needs at least two points.
        if (LineVisuals) LineVisuals->points.at(1) = kRight * Distance(VisualPosition(), OtherPos);
        if (VisualsOnStarted) VisualsOnStarted->SetActive(true);
    }
    if (LineParticles) LineParticles->Owner().SetActive(true);
}

void H_HazardInScene::SetHarmful(bool harmful) {
    Started = harmful;
    if (const Ref<Collider> damageCollider = Get<Collider>()) damageCollider->SetEnabled(harmful);
}

void H_HazardInScene::OnFrame() {
    constexpr float kLowest = -8;
    if (!Started) return;
    if (Hazard->ShouldMoveDownwards) {
        // Speed grows before the move: speed 2 and acceleration 4 over half a second give speed 4
        // and a move of 2.
        currentSpeed += selectedAcceleration * Clock::Delta();
        Owner().Move(-Owner().Up() * (currentSpeed * Clock::Delta()));
        if (Position().y <= kLowest) Owner().SetActive(false);
    } else {
        // Here the speed is the time left, so 3 lasts about three seconds.
        currentSpeed -= Clock::Delta();
        if (currentSpeed <= 0) Owner().SetActive(false);
    }
}

void H_HazardInScene::OnDisable() {
    Started = false;
    // Without this, a hazard switched off during its warning could still turn harmful later.
    CancelCalls();
}

void H_HazardWarning::Describe(Type<H_HazardWarning>& type) {
    type.Field("WarningImage", &H_HazardWarning::WarningImage).Required();
    type.Field("flashMaxSpeed", &H_HazardWarning::flashMaxSpeed);
    type.Field("flashMinSpeed", &H_HazardWarning::flashMinSpeed);
}

void H_HazardWarning::EnableWithDisableTime(float DisableTime) {
    Owner().SetActive(true);
    // A marker reused in mid-blink would otherwise have two routines toggling the image, and the
    // older one would switch it off early.
    StopRoutines();
    Start(Blink(DisableTime));
}

Routine H_HazardWarning::Blink(float duration) {
    float flashTimer = 0;
    for (float timer = 0; timer < duration; timer += Clock::Delta()) {
        // The gap slides from the first value to the second: with 0.5, 0.1 and a duration of 2, it
        // is 0.3 seconds after one second. A duration of zero skips the loop, and so the division.
        if (flashTimer >= Lerp(flashMaxSpeed, flashMinSpeed, timer / duration)) {
            flashTimer = 0;
            WarningImage->SetActive(!WarningImage->IsActiveSelf());
        }
        co_await NextFrame();
        flashTimer += Clock::Delta();
    }
    // The last toggle may have hidden the image, and the next use should start with it showing.
    WarningImage->SetActive(true);
    Owner().SetActive(false);
}

}  // namespace vmag
