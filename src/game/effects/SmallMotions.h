#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

// Adds to its Euler angles at so many degrees a second.
class AutoRotate : public Component {
public:
    Vec3 Speed;
    float SpeedScale = 1;
    bool running = true;

    void StartRotate() { running = true; }
    void StopRotate() { running = false; }

    static void Describe(Type<AutoRotate>& type);

private:
    void OnFrame() override;
};

// Spins about an axis of its own.
class RotateSelf : public Component {
public:
    Vec3 up = kForward;
    float speed = 0;

    static void Describe(Type<RotateSelf>& type);

private:
    void OnFrame() override;
};

// Keeps its up direction in the world, whatever its parent does.
class StayUpright : public Component {
public:
    Vec3 Up = kUp;

    static void Describe(Type<StayUpright>& type);

private:
    void OnFrame() override { Owner().SetRotation(FromToRotation(kUp, Up)); }
};

// Keeps its object within the sides of the play area, at its parent's place otherwise, so that a sign over a column at
// the very edge still shows whole.
class StayInsideField : public Component {
public:
    // How far its picture reaches to either side of its centre.
    float halfWidth = 0;

    static void Describe(Type<StayInsideField>& type);

private:
    // After its parent has moved for the frame.
    void OnLateFrame() override;
};

// Scales from one size to another each time it is enabled.
class ScaleOverTime : public Component {
public:
    // Its own object unless set.
    Ref<Object> thisTransform;
    float scaleDuration = 0;
    Vec3 defaultScale = kOne;
    Vec3 toScale = kZero;
    bool reverseScales = false;
    bool loopScaling = false;
    bool useAnimationCurve = false;
    Curve scaleCurve;

    static void Describe(Type<ScaleOverTime>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void Apply(float progress);

    float scaleTime = 0;
};

// Flies its object from one point to another at a rising pace, and says so in the frame after it arrives.
class MoveToPoint : public Component {
public:
    // In fractions of the way a second.
    float initialSpeed = 1;
    float acceleration = 0;
    bool movingToPoint = false;
    Event<> OnPointReached;

    // Also activates the object.
    void Activate(Vec3 startPoint, Vec3 pointToReach);

    static void Describe(Type<MoveToPoint>& type);

private:
    void OnFrame() override;

    Vec3 start;
    Vec3 end;
    float speed = 0;
    float timer = 0;
};

// A drifting, spinning decoration of the super mode's display.
class SuperUIEffect : public Component {
public:
    Vec2 movementDirection;
    Vec3 upDirection = kForward;
    bool isActive = false;
    // In world units and degrees a second.
    float movementSpeed = 0;
    float rotationSpeed = 0;

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetSpeeds(float moveSpeed, float rotateSpeed);
    void SetActive(bool toActive) { isActive = toActive; }

    static void Describe(Type<SuperUIEffect>& type);

private:
    void OnFrame() override;
};

}  // namespace vmag
