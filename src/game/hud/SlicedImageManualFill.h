#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;

// Fills a sliced image by changing its width, which keeps its ends whole.
class SlicedImageManualFill : public Component {
public:
    Ref<Image> image;
    float minWidth = 0;
    float maxWidth = 0;

    void SetImageFill(float toFill, bool reverseFill);
    void SetImageColor(Color color);

    static void Describe(Type<SlicedImageManualFill>& type);
};

}  // namespace vmag
