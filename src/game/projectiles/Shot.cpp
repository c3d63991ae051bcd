/*
 * Exposes a shot's heading and speed as state, and bends the heading towards a point.
 */
#include "game/projectiles/Shot.h"

namespace vmag {

void Shot::Describe(Type<Shot>& type) {
    type.State("currentDirection", &Shot::currentDirection);
    type.State("currentSpeed", &Shot::currentSpeed);
}

void Shot::TurnTowards(Vec3 point, float turnSpeed) {
    // Heading (0, 1, 0) with a weight of 0.1 turns about 48 degrees for an offset of (10, 0, 0),
    // but about 6 for (1, 0, 0).
    currentDirection = Normalized(Lerp(currentDirection, point - Position(), turnSpeed * Clock::Delta()));
}

}  // namespace vmag
