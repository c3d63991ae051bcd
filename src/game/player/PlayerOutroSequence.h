#pragma once

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class ParticleSystem;
class SoundCue;
class SpriteRenderer;

// Flies the machine off the top of the screen after a win. Times are in game seconds.
class PlayerOutroSequence : public Component {
public:
    float outroDuration = 2;
    // The banner shows this long before the flight ends.
    float outroFinishOffset = 0.25f;
    float outroFinishDelay = 1;
    float endPositionY = 15;
    float endPositionXFactor = 0.25f;
    // The share of the way, over the share of the flight's time.
    Curve xPositionMovement;
    Curve yPositionMovement;
    Ref<Object> outroBanner;

    float outroNovaFireTime = 0.5f;
    Ref<ParticleSystem> outroNova;
    Ref<SoundCue> outroNovaSound;
    Ref<SpriteRenderer> darkenedBGSprite;
    Color darkenedStartColor;
    Color darkenedEndColor;

    float OutroDuration() const { return outroDuration + outroFinishDelay - outroFinishOffset; }
    void StartOutro();

    static void Describe(Type<PlayerOutroSequence>& type);

private:
    Routine Fly(Ref<Object> machine);
    void UpdateNova(Vec3 position, float outroTimer);
    void UpdateScenery(float outroTimer) const;

    bool playedNova = false;
};

}  // namespace vmag
