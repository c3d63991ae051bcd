#pragma once

#include "engine/core/Curve.h"
#include "engine/ui/UiRect.h"

namespace vmag {

class Image;

// Moves and sizes a marker along the edge of a filled image.
class ImageFollowFill : public UiComponent {
public:
    Ref<Image> fillImageToFollow;
    // Where the marker is at a fill of 0 and of 1.
    Vec2 startPoint{0};
    Vec2 endPoint{0};
    // Shows the marker's images only between the heights of these two points.
    bool toggleSpritesAfterPosition = false;
    Vec2 enablePositionToReach{0};
    Vec2 disablePositionToReach{0};
    bool changeWidthAsFilled = false;
    // Takes the width from the curve instead of from the fill itself.
    bool reduceAfterHalfway = false;
    float minWidth = 0;
    float maxWidth = 100;
    Curve widthIncreaseCurve;

    static void Describe(Type<ImageFollowFill>& type);

private:
    void OnFrame() override;
    void ShowImages(bool shown);

    std::optional<bool> m_shown;
};

}  // namespace vmag
