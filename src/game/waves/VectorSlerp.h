#pragma once

#include "engine/core/Math.h"

namespace vmag {

// Swings from one point to another about the origin, the short way round, while blending the distance. t is not
// clamped.
inline Vec2 SlerpUnclamped(Vec2 from, Vec2 to, float t) {
    if (Same(from, Vec2(0)) || Same(to, Vec2(0))) return LerpUnclamped(from, to, t);
    return FromHeading(Heading(from) + SignedAngle(from, to) * t) * LerpUnclamped(Length(from), Length(to), t);
}
inline Vec2 Slerp(Vec2 from, Vec2 to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

}  // namespace vmag
