/*
 * Moves an object from start to end by a timer that counts the share of the path covered, not
 * seconds; Activate resets the flight and OnFrame advances it.
 */
#include "game/effects/MoveToPoint.h"

namespace vmag {

REGISTER_TYPE(MoveToPoint);

void MoveToPoint::Describe(Type<MoveToPoint>& type) {
    type.Field("initialSpeed", &MoveToPoint::initialSpeed);
    type.Field("acceleration", &MoveToPoint::acceleration);
    type.State("movingToPoint", &MoveToPoint::movingToPoint);
}

void MoveToPoint::Activate(Vec3 startPoint, Vec3 pointToReach) {
    start = startPoint;
    end = pointToReach;
    timer = 0;
    speed = initialSpeed;
    movingToPoint = true;
    SetPosition(start);
    Owner().SetActive(true);
}

void MoveToPoint::OnFrame() {
    if (!movingToPoint) return;
    if (timer >= 1) {
        // Cleared before the event, so that a listener may call Activate and have the new flight
        // stand.
        movingToPoint = false;
        OnPointReached.Raise();
        return;
    }
    speed += acceleration * Clock::Delta();
    timer += speed * Clock::Delta();
    SetPosition(Lerp(start, end, timer));
}

}  // namespace vmag
