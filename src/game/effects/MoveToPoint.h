#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Flies its object in a straight line, ever faster, and announces the arrival a frame after it.
class MoveToPoint : public Component {
public:
    // In shares of the path a second.
    float initialSpeed = 1;
    float acceleration = 0;
    Event<> OnPointReached;

    // Activates the object, and starts over if it is in flight.
    void Activate(Vec3 startPoint, Vec3 pointToReach);

    static void Describe(Type<MoveToPoint>& type);

private:
    void OnFrame() override;

    float speed = 0;
    float timer = 0;
    bool movingToPoint = false;
    Vec3 start = kZero;
    Vec3 end = kZero;
};

}  // namespace vmag
