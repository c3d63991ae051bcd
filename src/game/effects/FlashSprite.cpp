/*
 * Draws a hit flash or a fade-in on an overlay that borrows the target's sprite, and blinks lists
 * of sprites. SetFlash and SetFadeIn set a timer and show the first step; OnFrame then runs the
 * timer down and hides the overlay once it is spent. Blink is a separate routine and shares
 * nothing with those timers.
 */
#include "game/effects/FlashSprite.h"

#include "engine/render/SpriteRenderer.h"

namespace vmag {
namespace {

// The mark is whole a little before its time is up.
constexpr float kFadeInHaste = 1.3f;

}  // namespace

REGISTER_TYPE(FlashSprite);

void FlashSprite::Describe(Type<FlashSprite>& type) {
    type.Field("targetRenderer", &FlashSprite::targetRenderer).Required();
    type.Field("flashTime", &FlashSprite::flashTime);
    type.Field("minTransparency", &FlashSprite::minTransparency);
    type.Operation("SetFlash", &FlashSprite::SetFlash);
    type.Operation("SetFadeIn", &FlashSprite::SetFadeIn);
    type.Operation("ResetFlash", &FlashSprite::ResetFlash);
}

void FlashSprite::OnWake() {
    flashRenderer = Get<SpriteRenderer>();
    ResetFlash();
}

void FlashSprite::SetFlash() {
    flashTimer = flashTime;
    Show(minTransparency);
}

void FlashSprite::SetFadeIn(float duration) {
    isFadingIn = true;
    fadeInTime = fadeInTimer = duration;
    Show(0);
}

void FlashSprite::ResetFlash() {
    isFadingIn = false;
    flashTimer = fadeInTimer = 0;
    if (flashRenderer) flashRenderer->visible = false;
}

void FlashSprite::OnFrame() {
    // A fade-in goes first: a flash set meanwhile keeps its timer until the fade is over. Testing
    // the timers also keeps a zero duration from being divided by.
    if (isFadingIn && fadeInTimer > 0) {
        fadeInTimer -= Clock::Delta();
        // Over 1 second, half way gives 0.5 * 1.3 = 0.65, and the alpha is full from about 0.77
        // seconds on, as Show clamps it.
        Show((fadeInTime - fadeInTimer) / fadeInTime * kFadeInHaste);
    } else if (!isFadingIn && flashTimer > 0) {
        flashTimer -= Clock::Delta();
        Show(flashTimer / flashTime * minTransparency);
    } else {
        isFadingIn = false;
        if (flashRenderer) flashRenderer->visible = false;
    }
}

void FlashSprite::Show(float alpha) {
    if (!flashRenderer || !targetRenderer) return;
    flashRenderer->sprite = targetRenderer->sprite;
    flashRenderer->visible = true;
    flashRenderer->SetAlpha(Clamp01(alpha));
}

REGISTER_TYPE(FlashSprites);

void FlashSprites::Describe(Type<FlashSprites>& type) {
    type.Field("spritesToFlash", &FlashSprites::spritesToFlash);
    type.Field("flashFrequency", &FlashSprites::flashFrequency);
    type.Field("flashAmount", &FlashSprites::flashAmount);
}

Routine FlashSprites::Blink() {
    for (int flashes = 0; flashes < flashAmount; ++flashes) {
        // Each pass is one flip, not a whole blink: from off, 4 passes give on, off, on, off. An
        // odd amount ends on, and the next run then starts with off.
        on = !on;
        for (const Ref<SpriteRenderer>& sprite : spritesToFlash) sprite->visible = on;
        co_await RealSeconds(flashFrequency);
    }
}

}  // namespace vmag
