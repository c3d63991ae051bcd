#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Something that flies along its forward axis in the fixed step.
class Shot : public Component {
public:
    Vec3 currentDirection = kZero;
    float initialSpeed = 0;
    float currentSpeed = 0;

    Vec3 Velocity() const { return Normalized(currentDirection) * currentSpeed; }
    // Bends the flight towards a point. The farther the point, the harder it pulls.
    void TurnTowards(Vec3 point, float turnSpeed);

    static void Describe(Type<Shot>& type);
};

}  // namespace vmag
