/*
 * Moves, turns and scales objects a little each frame, through components that do not depend on
 * one another. StayInsideField places its object afresh from its parent in the late frame, while
 * ScaleOverTime and MoveToPoint run timers that OnEnable and Activate restart. Spin is the turn
 * shared by RotateSelf and SuperUIEffect.
 */
#include "game/effects/SmallMotions.h"

#include <algorithm>

#include "engine/ui/UiRect.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

void Spin(Object& object, Vec3 axis, float degreesASecond) {
    // Multiplying on the right turns about the object's own axis. Normalizing each time keeps
    // rounding errors from building up in the quaternion over many frames.
    object.SetLocalRotation(glm::normalize(object.LocalRotation() * AngleAxis(degreesASecond * Clock::Delta(), axis)));
}

}  // namespace

REGISTER_TYPE(AutoRotate);

void AutoRotate::Describe(Type<AutoRotate>& type) {
    type.Field("Speed", &AutoRotate::Speed);
    type.Field("running", &AutoRotate::running);
    type.State("SpeedScale", &AutoRotate::SpeedScale);
    type.Operation("StartRotate", &AutoRotate::StartRotate);
    type.Operation("StopRotate", &AutoRotate::StopRotate);
}

void AutoRotate::OnFrame() {
    // A Speed of 90, a SpeedScale of 2 and a frame of 0.02 seconds add 3.6 degrees.
    if (running) Owner().SetLocalEuler(Owner().LocalEuler() + Speed * SpeedScale * Clock::Delta());
}

REGISTER_TYPE(RotateSelf);

void RotateSelf::Describe(Type<RotateSelf>& type) {
    type.Field("up", &RotateSelf::up);
    type.Field("speed", &RotateSelf::speed);
}

void RotateSelf::OnFrame() {
    Spin(Owner(), up, speed);
}

REGISTER_TYPE(StayUpright);

void StayUpright::Describe(Type<StayUpright>& type) {
    type.Field("Up", &StayUpright::Up);
}

REGISTER_TYPE(StayInsideField);

void StayInsideField::Describe(Type<StayInsideField>& type) {
    type.Field("halfWidth", &StayInsideField::halfWidth);
}

void StayInsideField::OnLateFrame() {
    const Ref<Object> parent = Owner().Parent();
    if (!parent || !GameManager::Instance) return;
    const Vec2 sides = GameManager::Instance->XBounds;
    const Vec3 anchor = parent->Position();
    const float leftmost = sides.x + halfWidth;
    // With sides at -5 and 5 and a halfWidth of 1, a parent at 4.8 puts the object at 4. If the
    // field is narrower than the object, std::max keeps the bounds in order and the object rests
    // at leftmost.
    Owner().SetPosition({Clamp(anchor.x, leftmost, std::max(leftmost, sides.y - halfWidth)), anchor.y, anchor.z});
}

REGISTER_TYPE(ScaleOverTime);

void ScaleOverTime::Describe(Type<ScaleOverTime>& type) {
    type.Field("thisTransform", &ScaleOverTime::thisTransform);
    type.Field("scaleDuration", &ScaleOverTime::scaleDuration);
    type.Field("defaultScale", &ScaleOverTime::defaultScale);
    type.Field("toScale", &ScaleOverTime::toScale);
    type.Field("reverseScales", &ScaleOverTime::reverseScales);
    type.Field("loopScaling", &ScaleOverTime::loopScaling);
    type.Field("useAnimationCurve", &ScaleOverTime::useAnimationCurve);
    type.Field("scaleCurve", &ScaleOverTime::scaleCurve);
}

void ScaleOverTime::OnEnable() {
    if (!thisTransform) thisTransform = Owner();
    scaleTime = 0;
    // Sets the starting size at once, or the size of the last run would stay until the next
    // OnFrame.
    Apply(0);
}

void ScaleOverTime::OnFrame() {
    // A scaleDuration of 0 never gets in here, so nothing is divided by it and the starting size
    // stays.
    if (scaleTime < scaleDuration) {
        scaleTime += Clock::Delta();
        const float progress = scaleTime / scaleDuration;
        Apply(useAnimationCurve ? scaleCurve.Evaluate(progress) : progress);
    } else if (loopScaling) {
        // Subtracting keeps the overrun, so loops do not drift: a time of 1.03 over a duration of
        // 1 goes on from 0.03.
        scaleTime -= scaleDuration;
    }
}

void ScaleOverTime::Apply(float progress) {
    thisTransform->SetLocalScale(reverseScales ? Lerp(toScale, defaultScale, progress)
                                               : Lerp(defaultScale, toScale, progress));
}

REGISTER_TYPE(MoveToPoint);

void MoveToPoint::Describe(Type<MoveToPoint>& type) {
    type.Field("initialSpeed", &MoveToPoint::initialSpeed);
    type.Field("acceleration", &MoveToPoint::acceleration);
    type.State("movingToPoint", &MoveToPoint::movingToPoint);
    type.Operation("Activate", &MoveToPoint::Activate);
}

void MoveToPoint::Activate(Vec3 startPoint, Vec3 pointToReach) {
    start = startPoint;
    end = pointToReach;
    timer = 0;
    speed = initialSpeed;
    movingToPoint = true;
    // Placed before it is activated, so that it does not show at its old spot.
    SetPosition(start);
    Owner().SetActive(true);
}

void MoveToPoint::OnFrame() {
    if (!movingToPoint) return;
    speed += acceleration * Clock::Delta();
    if (timer < 1) {
        timer += Clock::Delta() * speed;
    } else {
        // Cleared before the event, so a listener may call Activate to fly again; the SetPosition
        // below then uses the new start and a timer of 0.
        movingToPoint = false;
        OnPointReached.Raise();
    }
    SetPosition(Lerp(start, end, timer));
}

REGISTER_TYPE(SuperUIEffect);

void SuperUIEffect::Describe(Type<SuperUIEffect>& type) {
    type.Field("movementDirection", &SuperUIEffect::movementDirection);
    type.Field("upDirection", &SuperUIEffect::upDirection);
    type.Field("isActive", &SuperUIEffect::isActive);
    type.Field("movementSpeed", &SuperUIEffect::movementSpeed);
    type.Field("rotationSpeed", &SuperUIEffect::rotationSpeed);
    type.Operation("SetSpeeds", &SuperUIEffect::SetSpeeds);
    type.Operation("SetActive", &SuperUIEffect::SetActive);
}

Vec2 SuperUIEffect::anchoredPosition() const {
    return Get<UiRect>()->AnchoredPosition();
}
void SuperUIEffect::SetAnchoredPosition(Vec2 position) {
    Get<UiRect>()->SetAnchoredPosition(position);
}

void SuperUIEffect::SetSpeeds(float moveSpeed, float rotateSpeed) {
    movementSpeed = moveSpeed;
    rotationSpeed = rotateSpeed;
}

void SuperUIEffect::OnFrame() {
    if (!isActive) return;
    const Vec3 before = Owner().LocalPosition();
    const Vec3 moved = Position() + Vec3(movementDirection * movementSpeed * Clock::Delta(), 0);
    // The step is made in world space and turned into the parent's: under a parent scaled by 2, a
    // world step of 1 adds 0.5 to the anchored position. The object needs a parent and a UiRect.
    SetAnchoredPosition(anchoredPosition() + XY(Owner().Parent()->ToLocal(moved) - before));
    Spin(Owner(), upDirection, rotationSpeed);
}

}  // namespace vmag
