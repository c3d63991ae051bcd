#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class SpriteRenderer;

// An overlay copy of another sprite that flashes on a hit, or fades in as the mark of a coming death.
// Its look is that of the renderer on its own object.
class FlashSprite : public Component {
public:
    Ref<SpriteRenderer> targetRenderer;
    float flashTime = 0.3f;
    // The overlay's alpha at the start of a flash.
    float minTransparency = 1;

    void SetFlash();
    void SetFadeIn(float duration);
    void ResetFlash();

    static void Describe(Type<FlashSprite>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void Show(float alpha);

    Ref<SpriteRenderer> flashRenderer;
    float flashTimer = 0;
    bool isFadingIn = false;
    float fadeInTime = 0;
    float fadeInTimer = 0;
};

// Blinks sprites on and off a number of times, in real time, whenever it is enabled.
class FlashSprites : public Component {
public:
    std::vector<Ref<SpriteRenderer>> spritesToFlash;
    float flashFrequency = 0;
    int flashAmount = 0;

    static void Describe(Type<FlashSprites>& type);

private:
    void OnEnable() override { Start(Blink()); }
    void OnDisable() override { StopRoutines(); }
    Routine Blink();

    bool on = false;
};

}  // namespace vmag
