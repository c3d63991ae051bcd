#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace vmag {

struct VisibleText {
    std::string text;     // as it reads, without tags
    Vec2 screenPosition;  // the middle of the part that shows, in pixels
    Ref<Object> object;
};

// The labels, then the texts in the world, that are not switched off, faded out, clipped away or off the screen; each
// in hierarchy order. One that is merely covered by something else counts.
std::vector<VisibleText> FindVisibleTexts();

}  // namespace vmag
