/*
 * Rounds integers to multiples of a step and takes a turn off large angles, which the 2D look-at
 * uses for its result.
 */
#include "game/run/GameManager.h"

namespace vmag {

int GameManager::RoundInt(int value, int places) {
    // Ties go to the even multiple in the default rounding mode: 25 by tens gives 20, 35 gives 40.
    return TruncateToInt(places * std::nearbyint(static_cast<double>(value) / places));
}

int GameManager::RoundIntCeil(int value, int places) {
    return TruncateToInt(places * std::ceil(static_cast<double>(value) / places));
}

Vec3 GameManager::GetMinAngle(Vec3 rotation) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(rotation[axis]) > 180) rotation[axis] -= Sign(rotation[axis]) * 360;
    }
    return rotation;
}

Vec3 GameManager::LookAtIn2D(const Object& tf, Vec3 target) {
    const Vec2 away = XY(tf.Position() - target);
    const bool onRisingDiagonal = (away.x < 0 && away.y < 0) || (away.x > 0 && away.y > 0);
    return GetMinAngle({0, 0, (onRisingDiagonal ? 180.01f : 0.01f) - Heading(away)});
}

}  // namespace vmag
