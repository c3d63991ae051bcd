/*
 * Moves a body through a knockback, one state per phase. Push sets the target and starts it, and
 * UpdateKnockback must then be called every frame to carry the body through the push and the stun.
 * The return is left to the derived class's UpdateReturn, which can use FlyHome for the flight and
 * has to end the knockback itself.
 */
#include "game/enemies/KnockBackBody.h"

#include "game/enemies/Combat.h"

namespace vmag {

void KnockBackBody::Describe(Type<KnockBackBody>& type) {
    type.Field("isReturningPath", &KnockBackBody::isReturningPath);
    type.Field("isUsingPlayerDirection", &KnockBackBody::isUsingPlayerDirection);
    type.Field("knockBackXBoundary", &KnockBackBody::knockBackXBoundary);
    type.Field("knockBackYBoundary", &KnockBackBody::knockBackYBoundary);
    type.Field("knockBackDistance", &KnockBackBody::knockBackDistance);
    type.Field("knockBackLerpSpeed", &KnockBackBody::knockBackLerpSpeed);
    type.Field("knockBackStunDuration", &KnockBackBody::knockBackStunDuration);
    type.Field("sideArkDistance", &KnockBackBody::sideArkDistance);
    type.Field("knockBackReturnSpeed", &KnockBackBody::knockBackReturnSpeed);
    type.State("knockBackState", &KnockBackBody::knockBackState);
}

Vec3 KnockBackBody::PushDirection() const {
    const std::optional<Vec3> player = PlayerPosition();
    return isUsingPlayerDirection && player ? Position() - *player : kUp;
}

void KnockBackBody::Push(Vec3 direction) {
    desiredStopLocation = Position() + Normalized(direction) * knockBackDistance;
    // With a widening of 0.3, the default limits of 2.2 either side become 2.5, so a push aimed at
    // x = 3.7 stops at 2.5.
    desiredStopLocation.x =
        Clamp(desiredStopLocation.x, knockBackXBoundary.x - fieldWidening, knockBackXBoundary.y + fieldWidening);
    desiredStopLocation.y =
        Clamp(desiredStopLocation.y, knockBackYBoundary.x + fieldShift, knockBackYBoundary.y + fieldShift);
    knockBackStunTimer = 0;
    returnDesireTimer = 0;
    knockBackState = kPushed;
}

void KnockBackBody::UpdateKnockback() {
    constexpr float kArrived = 0.05f;
    switch (knockBackState) {
        case kPushed:
            // Each frame covers a share of what is left, so the body slows as it nears the target;
            // kArrived ends an approach that might otherwise never quite finish.
            SetPosition(Lerp(Position(), desiredStopLocation, Clock::Delta() * knockBackLerpSpeed));
            if (Distance(Position(), desiredStopLocation) < kArrived) knockBackState = kStunned;
            break;
        case kStunned:
            knockBackStunTimer += Clock::Delta();
            if (knockBackStunTimer > knockBackStunDuration) knockBackState = kReturning;
            break;
        case kReturning: UpdateReturn(); break;
    }
}

KnockBackBody::ReturnStep KnockBackBody::FlyHome(Vec3 home) {
    const float duration = Ratio(Distance(desiredStopLocation, home), knockBackReturnSpeed);
    returnDesireTimer += Clock::Delta();
    const float fromMidway = returnDesireTimer - duration / 2;
    // The bulge depends on the seconds from midway: over a distance of 5 at speed 5 the flight
    // lasts 1 second, and arc goes from 0 up to 1 and back to 0.
    const float arc = 1 - 4 * fromMidway * fromMidway;
    const Vec3 onLine = Lerp(desiredStopLocation, home, Ratio(returnDesireTimer, duration, 1));
    SetPosition(onLine + kRight * (sideArkDistance * arc));
    return {returnDesireTimer > duration, arc};
}

}  // namespace vmag
