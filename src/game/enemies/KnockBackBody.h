#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// What a chomp can knock back: it is pushed away, hangs there stunned, and may fly home along an arc.
class KnockBackBody : public Component {
public:
    enum KnockBackState { kSteady, kPushed, kStunned, kReturning };

    bool isReturningPath = false;
    // Pushes away from the machine instead of straight up.
    bool isUsingPlayerDirection = false;
    // Where a push may end, each as (minimum, maximum).
    Vec2 knockBackXBoundary{-2.2f, 2.2f};
    Vec2 knockBackYBoundary{-4, 6};
    float knockBackDistance = 1.7f;
    float knockBackLerpSpeed = 10;
    float knockBackStunDuration = 0.3f;
    float sideArkDistance = 0.5f;
    float knockBackReturnSpeed = 5;

    int knockBackState = kSteady;

    virtual void StopKnockback() { knockBackState = kSteady; }

    static void Describe(Type<KnockBackBody>& type);

protected:
    struct ReturnStep {
        bool timeIsUp;
        // The sideways bulge, as a share of `sideArkDistance`. It shrinks to 0 and below half a second after midway.
        float arc;
    };

    // How far the body's part of the screen follows the screen's top; `knockBackYBoundary` moves with it.
    float fieldShift = 0;
    // How much further out its sides lie than those it was placed for; `knockBackXBoundary` widens by that much.
    float fieldWidening = 0;

    // Not normalised.
    Vec3 PushDirection() const;
    void Push(Vec3 direction);
    void UpdateKnockback();
    ReturnStep FlyHome(Vec3 home);

private:
    // One frame of the state kReturning. It ends the knockback when it sees fit.
    virtual void UpdateReturn() = 0;

    Vec3 desiredStopLocation = kZero;
    float knockBackStunTimer = 0;
    float returnDesireTimer = 0;
};

}  // namespace vmag
