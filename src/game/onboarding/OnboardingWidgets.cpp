/*
 * Two small UI effects that update themselves each frame: a sideways sweep around the starting
 * position, and a fade-in that disables itself when done.
 */
#include "game/onboarding/OnboardingWidgets.h"

#include "engine/ui/Image.h"

namespace vmag {

REGISTER_TYPE(GestureAnim);
REGISTER_TYPE(ImageFadeIn);

void GestureAnim::Describe(Type<GestureAnim>& type) {
    type.Field("speed", &GestureAnim::speed);
    type.Field("boundaryDistance", &GestureAnim::boundaryDistance);
}

void GestureAnim::OnFrame() {
    const float offset = Area().AnchoredPosition().x - originalX + speed * direction * Clock::Delta();
    // Takes the direction from the side that was overrun instead of flipping it, so it always
    // points back inwards. At a boundary of 75, an offset of 75.5 sets it to -1 and the picture is
    // put at 75.
    if (std::abs(offset) > boundaryDistance) direction = -Sign(offset);
    Area().SetAnchoredX(originalX + Clamp(offset, -boundaryDistance, boundaryDistance));
}

void ImageFadeIn::Describe(Type<ImageFadeIn>& type) {
    type.Field("image", &ImageFadeIn::image);
    type.Field("fadeInDuration", &ImageFadeIn::fadeInDuration);
    type.Field("targetAlpha", &ImageFadeIn::targetAlpha);
}

void ImageFadeIn::OnStart() {
    if (!image) image = Get<Image>();
    image->SetAlpha(0);
}

void ImageFadeIn::OnFrame() {
    timer += Clock::RealDelta();
    image->SetAlpha(targetAlpha * Clamp01(Ratio(timer, fadeInDuration, 1)));
    if (timer >= fadeInDuration) SetEnabled(false);
}

}  // namespace vmag
