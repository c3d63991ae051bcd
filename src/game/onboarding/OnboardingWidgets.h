#pragma once

#include "engine/ui/UiRect.h"

namespace vmag {

class Image;

// Sweeps a picture of a gesture from side to side.
class GestureAnim : public UiComponent {
public:
    float speed = 2;
    float boundaryDistance = 75;

    static void Describe(Type<GestureAnim>& type);

private:
    void OnStart() override { originalX = Area().AnchoredPosition().x; }
    void OnFrame() override;

    float originalX = 0;
    float direction = 1;
};

// Fades an image in once, in real time.
class ImageFadeIn : public Component {
public:
    // The one beside it unless set.
    Ref<Image> image;
    float fadeInDuration = 1;
    float targetAlpha = 0.75f;

    static void Describe(Type<ImageFadeIn>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    float timer = 0;
};

}  // namespace vmag
