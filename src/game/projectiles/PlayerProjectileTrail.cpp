/*
 * Runs a trail that can outlive the shot it hangs on. StartTrail hooks the object back under
 * projectileTransform with a clean line. EndTrail unhooks it and resets the timers that OnFrame
 * works through: a hold of durationOnScreen, then a fade of fadeTime, and at last the switch-off
 * and the return to the shot.
 */
#include "game/projectiles/PlayerProjectileTrail.h"

#include "engine/render/TrailRenderer.h"
#include "game/common/GradientBlend.h"

namespace vmag {

REGISTER_TYPE(PlayerProjectileTrail);

void PlayerProjectileTrail::Describe(Type<PlayerProjectileTrail>& type) {
    type.Field("trail", &PlayerProjectileTrail::trail);
    type.Field("projectileTransform", &PlayerProjectileTrail::projectileTransform).Required();
    type.Field("durationOnScreen", &PlayerProjectileTrail::durationOnScreen);
    type.Field("fadeTime", &PlayerProjectileTrail::fadeTime);
    type.Field("defaultGradient", &PlayerProjectileTrail::defaultGradient);
    type.Field("colorFadeToGradient", &PlayerProjectileTrail::colorFadeToGradient);
    type.Operation("StartTrail", &PlayerProjectileTrail::StartTrail);
    type.Operation("EndTrail", &PlayerProjectileTrail::EndTrail);
}

TrailRenderer& PlayerProjectileTrail::Trail() {
    if (!trail) trail = Get<TrailRenderer>();
    return *trail;
}

void PlayerProjectileTrail::ReturnToShot() {
    Owner().SetParent(projectileTransform);
    Owner().SetLocalPosition(kZero);
}

void PlayerProjectileTrail::StartTrail() {
    active = true;
    isFading = false;
    ReturnToShot();
    Owner().SetActive(true);
    // Cleared only after the move, or the line would keep points from where the object lay before.
    Trail().Clear();
    Trail().gradient = defaultGradient;
    Trail().visible = true;
}

void PlayerProjectileTrail::EndTrail() {
    Owner().SetParent(nullptr);
    fadeTimer = onScreenTimer = 0;
    isFading = true;
}

void PlayerProjectileTrail::OnFrame() {
    if (!isFading) return;
    if (onScreenTimer < durationOnScreen) {
        onScreenTimer += Clock::Delta();
    } else if (fadeTimer < fadeTime) {
        // Reached only while fadeTime is above fadeTimer, so the divisor below is never zero; a
        // fadeTime of 0 goes straight from the hold to the switch-off.
        fadeTimer += Clock::Delta();
        Trail().gradient = Util::Gradient::LerpNoColor(defaultGradient, colorFadeToGradient, fadeTimer / fadeTime);
    } else {
        active = isFading = false;
        Owner().SetActive(false);
        ReturnToShot();
    }
}

void PlayerProjectileTrail::OnDisable() {
    if (trail) trail->visible = false;
}

}  // namespace vmag
