/*
 * Steps one image's opacity between 0 and maxOpacity, once per frame; both directions share one
 * routine handle, so a new fade takes the place of one still running.
 */
#include "game/hud/BackgroundFade.h"

#include "engine/ui/Image.h"

namespace vmag {

REGISTER_TYPE(BackgroundFade);

void BackgroundFade::Describe(Type<BackgroundFade>& type) {
    type.Field("m_bgFadeImage", &BackgroundFade::m_bgFadeImage).Required();
    type.Field("maxOpacity", &BackgroundFade::maxOpacity);
    type.Field("m_timeToFade", &BackgroundFade::m_timeToFade);
    type.Operation("FadeInBackground", &BackgroundFade::FadeInBackground);
    type.Operation("FadeOutBackground", &BackgroundFade::FadeOutBackground);
}

void BackgroundFade::OnWake() {
    if (Instance) return Destroy(this);
    Instance = this;
}

void BackgroundFade::OnStart() {
    m_bgFadeImage->SetAlpha(0);
}

Routine BackgroundFade::Fade(float from, float to) {
    for (float time = 0; time < m_timeToFade; time += Clock::Delta()) {
        m_bgFadeImage->SetAlpha(Lerp(from, to, time / m_timeToFade));
        co_await NextFrame();
    }
    // The loop stops before its ratio reaches 1, so this sets the exact end. With m_timeToFade at
    // 0 it is the whole fade.
    m_bgFadeImage->SetAlpha(to);
}

}  // namespace vmag
