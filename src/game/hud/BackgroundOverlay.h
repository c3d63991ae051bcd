#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class RawImage;

// Shades the ground while a wave is on, and lifts between waves.
class BackgroundOverlay : public Component {
public:
    static inline Ref<BackgroundOverlay> Instance;

    Ref<RawImage> image;
    float alphaMin = 0;
    float alphaMax = 0;
    float activeDuration = 0;
    float inactiveDuration = 0;
    Curve curve;
    float standardWaveDelay = 0;
    // The wait after a new wave grows by `levelUpDelayAdd`, once, when this screen is showing.
    Ref<Object> levelUp;
    float levelUpDelayAdd = 0;

    bool isActive = false;

    void SetOverlay(bool active);
    void WaveChanged() { Start(RiseAfterDelay()); }
    void WaveEnd() { SetOverlay(false); }

    static void Describe(Type<BackgroundOverlay>& type);

private:
    void OnWake() override;
    void OnDisable() override;
    Routine FollowWaveController();
    Routine RiseAfterDelay();
    Routine Fade(float to, float duration);

    RoutineHandle setOverlayRoutine;
};

}  // namespace vmag
