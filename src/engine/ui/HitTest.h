#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace vmag {

// The interface objects that take touches at a screen point, from front to back. Each tells its own `layer`.
std::vector<Ref<Object>> HitTestAll(Vec2 pixel);
// The one that a touch there would land on, or none.
Ref<Object> HitTest(Vec2 pixel);

}  // namespace vmag
