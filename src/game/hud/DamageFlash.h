#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;

// Flashes an image, or else its object's renderer, and fades it back to a colour that may depend on health.
class DamageFlash : public Component {
public:
    Ref<Image> ImageToFlash;
    float FlashDuration = 0;
    float FadeDuration = 0;
    Color FlashColor;
    bool lerpColorByHealth = false;
    Color FullHealthColor;
    Color LowHealthColor;
    // Setting this flashes once, as if a tenth of the health had gone.
    bool debugFlash = false;
    float debugHealth = 100;

    bool flashing = false;

    // A flash that stays fades in instead, and holds until StopFlash.
    void DoFlash(float minHealth, float maxHealth, float currentHealth, bool stayUntilCanceled, float opacity);
    void StopFlash() { stayOnScreen = false; }

    static void Describe(Type<DamageFlash>& type);

private:
    void OnFrame() override;
    void Advance();
    void Apply(Color color);

    Color currentHealthColor;
    float flashTimer = 0;
    float fadeTimer = 0;
    bool stayOnScreen = false;
};

}  // namespace vmag
