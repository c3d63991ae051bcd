/*
 * Turns a fill share into the width of an image, and sets the image's color.
 */
#include "game/hud/SlicedImageManualFill.h"

#include "engine/ui/Image.h"

namespace vmag {

REGISTER_TYPE(SlicedImageManualFill);

void SlicedImageManualFill::Describe(Type<SlicedImageManualFill>& type) {
    type.Field("image", &SlicedImageManualFill::image).Required();
    type.Field("minWidth", &SlicedImageManualFill::minWidth);
    type.Field("maxWidth", &SlicedImageManualFill::maxWidth);
    type.Operation("SetImageFill", &SlicedImageManualFill::SetImageFill);
    type.Operation("SetImageColor", &SlicedImageManualFill::SetImageColor);
}

void SlicedImageManualFill::SetImageFill(float toFill, bool reverseFill) {
    // With minWidth 20 and maxWidth 220, a fill of 0.25 gives a width of 70, or 170 when reversed.
    image->Area().SetWidth(Lerp(minWidth, maxWidth, reverseFill ? 1 - toFill : toFill));
}

void SlicedImageManualFill::SetImageColor(Color color) {
    image->color = color;
}

}  // namespace vmag
