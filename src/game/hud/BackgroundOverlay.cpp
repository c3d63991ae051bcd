/*
 * Brings the image to alphaMax some time after a wave changes and back to alphaMin when one ends.
 * Both events lead to SetOverlay, which keeps one fade at a time in setOverlayRoutine. The end
 * event is static and can be subscribed to at once, while the change event belongs to the
 * controller's instance, so a routine waits for that to exist.
 */
#include "game/hud/BackgroundOverlay.h"

#include "engine/ui/Image.h"
#include "game/waves/W_WaveController.h"

namespace vmag {

REGISTER_TYPE(BackgroundOverlay);

void BackgroundOverlay::Describe(Type<BackgroundOverlay>& type) {
    type.Field("image", &BackgroundOverlay::image).Required();
    type.Field("alphaMin", &BackgroundOverlay::alphaMin);
    type.Field("alphaMax", &BackgroundOverlay::alphaMax);
    type.Field("activeDuration", &BackgroundOverlay::activeDuration);
    type.Field("inactiveDuration", &BackgroundOverlay::inactiveDuration);
    type.Field("curve", &BackgroundOverlay::curve);
    type.Field("standardWaveDelay", &BackgroundOverlay::standardWaveDelay);
    type.Field("levelUp", &BackgroundOverlay::levelUp);
    type.Field("levelUpDelayAdd", &BackgroundOverlay::levelUpDelayAdd);
    type.State("isActive", &BackgroundOverlay::isActive);
    type.Operation("SetOverlay", &BackgroundOverlay::SetOverlay);
}

void BackgroundOverlay::OnWake() {
    if (Instance) return Destroy(this);
    Instance = this;
    W_WaveController::OnWaveEnd.Subscribe(this, &BackgroundOverlay::WaveEnd);
    Start(FollowWaveController());
}

void BackgroundOverlay::OnDisable() {
    W_WaveController::OnWaveEnd.Unsubscribe(this);
    // The change event goes with its controller, so there is nothing to leave when no instance
    // exists.
    if (W_WaveController::Instance) W_WaveController::Instance->OnWaveChanged.Unsubscribe(this);
}

Routine BackgroundOverlay::FollowWaveController() {
    while (!W_WaveController::Instance) co_await NextFrame();
    W_WaveController::Instance->OnWaveChanged.Subscribe(this, &BackgroundOverlay::WaveChanged);
}

Routine BackgroundOverlay::RiseAfterDelay() {
    bool extended = false;
    for (float delay = standardWaveDelay; delay > 0; delay -= Clock::Delta()) {
        // The exchange is reached only while the screen is active, so the wait grows once however
        // long it shows: a delay of 2 and an addition of 3 give about 5 seconds.
        if (levelUp && levelUp->IsActive() && !std::exchange(extended, true)) delay += levelUpDelayAdd;
        co_await NextFrame();
    }
    SetOverlay(true);
}

void BackgroundOverlay::SetOverlay(bool active) {
    // Asking for the state already set leaves a running fade undisturbed.
    if (std::exchange(isActive, active) == active) return;
    Restart(setOverlayRoutine, active ? Fade(alphaMax, activeDuration) : Fade(alphaMin, inactiveDuration));
}

Routine BackgroundOverlay::Fade(float to, float duration) {
    // Starting from the present alpha lets a fade cut another short without a jump.
    const float from = image->color.a;
    for (float time = 0; time < duration; time += Clock::Delta()) {
        image->SetAlpha(Lerp(from, to, curve.Evaluate(time / duration)));
        co_await NextFrame();
    }
    image->SetAlpha(to);
}

}  // namespace vmag
