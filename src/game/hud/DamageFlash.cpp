/*
 * Drives one colour through a flash and a fade, on an image or a renderer's emission. DoFlash
 * picks the two colours and resets the timers, and OnFrame then advances them until the fade is
 * over. A plain flash starts at full colour and fades out; a staying one fades in and holds until
 * its stay flag is cleared.
 */
#include "game/hud/DamageFlash.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace vmag {

REGISTER_TYPE(DamageFlash);

void DamageFlash::Describe(Type<DamageFlash>& type) {
    type.Field("ImageToFlash", &DamageFlash::ImageToFlash);
    type.Field("FlashDuration", &DamageFlash::FlashDuration);
    type.Field("FadeDuration", &DamageFlash::FadeDuration);
    type.Field("FlashColor", &DamageFlash::FlashColor);
    type.Field("lerpColorByHealth", &DamageFlash::lerpColorByHealth);
    type.Field("FullHealthColor", &DamageFlash::FullHealthColor);
    type.Field("LowHealthColor", &DamageFlash::LowHealthColor);
    type.Field("debugFlash", &DamageFlash::debugFlash);
    type.Field("debugHealth", &DamageFlash::debugHealth);
    type.State("flashing", &DamageFlash::flashing);
    type.Operation("DoFlash", &DamageFlash::DoFlash);
    type.Operation("StopFlash", &DamageFlash::StopFlash);
}

void DamageFlash::DoFlash(float minHealth, float maxHealth, float currentHealth, bool stayUntilCanceled,
                          float opacity) {
    stayOnScreen = stayUntilCanceled;
    // Replaces the configured alpha, so the caller decides the opacity of each flash.
    FlashColor.a = opacity;
    const float health = lerpColorByHealth ? InverseLerp(minHealth, maxHealth, currentHealth) : 1;
    currentHealthColor = Lerp(LowHealthColor, FullHealthColor, health);
    // A staying flash is not applied here, because Advance blends it in from the health colour.
    if (!stayOnScreen) Apply(FlashColor);
    flashTimer = fadeTimer = 0;
    flashing = true;
}

void DamageFlash::OnFrame() {
    if (debugFlash && !flashing) {
        debugFlash = false;
        // Each use takes another 10 off, so repeated tests walk the colour towards low health.
        debugHealth -= 10;
        DoFlash(0, 100, debugHealth, false, 1);
    }
    if (flashing) Advance();
}

void DamageFlash::Advance() {
    if (flashTimer < FlashDuration) {
        flashTimer += Clock::Delta();
        // The blend is timed by FadeDuration but runs only within FlashDuration: with 0.5 and 1,
        // the full colour is reached halfway.
        if (stayOnScreen) Apply(Lerp(currentHealthColor, FlashColor, Ratio(flashTimer, FadeDuration, 1)));
    } else if (!stayOnScreen) {
        fadeTimer += Clock::Delta();
        Apply(Lerp(FlashColor, currentHealthColor, Ratio(fadeTimer, FadeDuration, 1)));
        // Cleared after the colour is applied, so the last step of the fade is still drawn.
        flashing = fadeTimer < FadeDuration;
    }
}

void DamageFlash::Apply(Color color) {
    if (ImageToFlash) {
        ImageToFlash->color = color;
    } else if (const auto renderer = Get<Renderer>()) {
        renderer->OwnMaterial().SetColor("_EmissionColor", color);
    }
}

}  // namespace vmag
