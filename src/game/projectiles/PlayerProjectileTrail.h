#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class TrailRenderer;

// The trail of a ricocheting shot. It stays behind when the shot ends, fades, and then returns to it.
class PlayerProjectileTrail : public Component {
public:
    // The one on this object, unless set.
    Ref<TrailRenderer> trail;
    Ref<Object> projectileTransform;
    float durationOnScreen = 0;
    float fadeTime = 0;
    Gradient defaultGradient;
    Gradient colorFadeToGradient;
    bool active = false;

    void StartTrail();
    void EndTrail();

    static void Describe(Type<PlayerProjectileTrail>& type);

private:
    void OnFrame() override;
    void OnDisable() override;

    TrailRenderer& Trail();
    void ReturnToShot();

    float fadeTimer = 0;
    float onScreenTimer = 0;
    bool isFading = false;
};

}  // namespace vmag
