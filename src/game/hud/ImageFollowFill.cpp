/*
 * Moves a marker between two points in step with another image's fill, and can also hide it or
 * change its width on the way. OnFrame reads the fill afresh each time, so nothing has to report a
 * change, and without an image to follow it does nothing.
 */
#include "game/hud/ImageFollowFill.h"

#include "engine/ui/Image.h"

namespace vmag {

REGISTER_TYPE(ImageFollowFill);

void ImageFollowFill::Describe(Type<ImageFollowFill>& type) {
    type.Field("fillImageToFollow", &ImageFollowFill::fillImageToFollow);
    type.Field("startPoint", &ImageFollowFill::startPoint);
    type.Field("endPoint", &ImageFollowFill::endPoint);
    type.Field("toggleSpritesAfterPosition", &ImageFollowFill::toggleSpritesAfterPosition);
    type.Field("enablePositionToReach", &ImageFollowFill::enablePositionToReach);
    type.Field("disablePositionToReach", &ImageFollowFill::disablePositionToReach);
    type.Field("changeWidthAsFilled", &ImageFollowFill::changeWidthAsFilled);
    type.Field("reduceAfterHalfway", &ImageFollowFill::reduceAfterHalfway);
    type.Field("minWidth", &ImageFollowFill::minWidth);
    type.Field("maxWidth", &ImageFollowFill::maxWidth);
    type.Field("widthIncreaseCurve", &ImageFollowFill::widthIncreaseCurve);
}

void ImageFollowFill::OnFrame() {
    if (!fillImageToFollow) return;
    const float fill = fillImageToFollow->FillAmount();
    const Vec2 position = Lerp(startPoint, endPoint, fill);
    Area().SetAnchoredPosition(position);
    if (toggleSpritesAfterPosition) {
        // Just the heights count, and both ends are excluded: between 10 and 90, a marker at
        // exactly 10 is hidden. The second point must be the higher one, or the images never show.
        ShowImages(position.y > enablePositionToReach.y && position.y < disablePositionToReach.y);
    }
    if (changeWidthAsFilled) {
        Area().SetWidth(Lerp(minWidth, maxWidth, reduceAfterHalfway ? widthIncreaseCurve.Evaluate(fill) : fill));
    }
}

void ImageFollowFill::ShowImages(bool shown) {
    // m_shown is empty at first, so the first call sets the images either way. Later calls skip
    // the search through the children unless the state changes.
    if (std::exchange(m_shown, shown) == shown) return;
    for (const auto& image : Owner().GetAllInChildren<Image>(Search::WithInactive)) image->SetEnabled(shown);
}

}  // namespace vmag
