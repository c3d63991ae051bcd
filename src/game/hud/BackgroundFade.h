#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;

// Dims the ground during a chomp.
class BackgroundFade : public Component {
public:
    static inline Ref<BackgroundFade> Instance;

    Ref<Image> m_bgFadeImage;
    float maxOpacity = 0.75f;
    // In game time, so slow motion stretches it.
    float m_timeToFade = 1;

    void FadeInBackground() { Restart(m_fade, Fade(0, maxOpacity)); }
    void FadeOutBackground() { Restart(m_fade, Fade(maxOpacity, 0)); }

    static void Describe(Type<BackgroundFade>& type);

private:
    void OnWake() override;
    void OnStart() override;
    Routine Fade(float from, float to);

    RoutineHandle m_fade;
};

}  // namespace vmag
