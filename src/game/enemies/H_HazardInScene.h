#pragma once

#include "game/enemies/H_Hazard.h"

namespace vmag {

class AudioClip;
class AudioSource;
class LineRenderer;
class ParticleSystem;

// A pooled hazard: harmless during its warning, then it sweeps down or stays for a while. The first of a pair draws
// a line to the second. What its collider does is up to the object's other components.
class H_HazardInScene : public Component {
public:
    Ref<Object> VisualTransform;
    Ref<Object> VisualsOnStarted;
    Ref<LineRenderer> LineVisuals;
    Ref<ParticleSystem> LineParticles;
    Ref<AudioSource> Source;
    Ref<AudioClip> ChargeClip;
    Ref<AudioClip> StartedClip;
    bool LoopStartedClip = false;

    Vec3 OtherPos = kZero;
    bool Started = false;

    Vec3 VisualPosition() const { return VisualTransform ? VisualTransform->Position() : Position(); }
    void StartAfterWarningTime(Ref<H_Hazard> hazard, float warningTime, float speed, float acceleration,
                               bool flipVisuals, bool withVisuals);

    static void Describe(Type<H_HazardInScene>& type);

private:
    void OnFrame() override;
    void OnDisable() override;
    void StartHazard();
    void SetHarmful(bool harmful);

    Ref<H_Hazard> Hazard;
    float currentSpeed = 0;
    float selectedAcceleration = 0;
    bool useVisuals = false;
    bool secondHazard = false;
};

// The pooled marker that blinks before a hazard.
class H_HazardWarning : public Component {
public:
    Ref<Object> WarningImage;
    // Seconds between blinks at the start and at the end.
    float flashMaxSpeed = 0;
    float flashMinSpeed = 0;

    void EnableWithDisableTime(float DisableTime);

    static void Describe(Type<H_HazardWarning>& type);

private:
    Routine Blink(float duration);
};

}  // namespace vmag
