#pragma once

#include "drive/pilot/Sight.h"

namespace vmag {

// How fast the pilot's finger moves, in world units a second.
inline constexpr float kFingerSpeed = 6;

// Where to steer from `head`: clear of the dangers as they will be, under a target, and past what is worth collecting.
// `age` is the game time since the glance; `heading` is the previous choice, which is kept unless another is better.
Vec2 ChooseCourse(const Glance& glance, float age, Vec2 head, Vec2 heading, const Rect& field);

}  // namespace vmag
