/*
 * Moves weapon cores by touch and by frame, and switches the preview weapon when a core settles in
 * the slot. CoreStrip turns the first touch into a drag offset for its subclass and asks it to
 * snap on release, while ArmoryCoreV2 checks its own distance to the slot in OnFrame. Both keep
 * the start of a move in startPos, so Initialize has to run before ArmoryCoreV2 first glides.
 */
#include "game/armory/CoreSwitch.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/armory/ArmoryHandler.h"
#include "game/pools/Poolers.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {
namespace {

// The pose of an installed core, in the slot's space.
constexpr float kInstalledDepth = 0.028f;
constexpr float kInstalledScale = 0.035f;
constexpr float kSingleCoreArrived = 0.01f;

}  // namespace

REGISTER_TYPE(ArmoryCoreV2);

void CoreSwitch::Describe(Type<CoreSwitch>& type) {
    type.Field("initialSnapSpeed", &CoreSwitch::initialSnapSpeed);
    type.Field("maxSnapSpeed", &CoreSwitch::maxSnapSpeed);
}

// Progress comes from the distance covered, not from a timer, so start must stay fixed during the
// move. With start 0, target 10, current 5, speeds 1 and 3 and a frame of 0.1 s, done is 0.5, the
// speed 2 and the next position 7.
Vec3 CoreSwitch::Glide(Vec3 start, Vec3 current, Vec3 target, float initialSpeed, float maxSpeed) {
    const float done = Ratio(Distance(start, current), Distance(start, target), 1);
    return Lerp(start, target, done + Clock::Delta() * Lerp(initialSpeed, maxSpeed, done));
}

void CoreSwitch::PoseInSlot(Object& core, Object& slot) {
    // The parent comes first because the local position and scale below are measured in its space.
    core.SetParent(slot);
    core.SetRotation(slot.Rotation());
    core.SetLocalPosition(slot.Up() * -kInstalledDepth);
    core.SetLocalScale(Vec3(kInstalledScale));
}

void CoreSwitch::ShowInWindow(int weaponID) {
    if (const auto armory = Find<ArmoryHandler>(Search::WithInactive)) armory->UpdateStaticWindow(weaponID);
}

void CoreSwitch::FireWeapon(int weaponID, Vec3 effectPosition) {
    if (const auto holder = Find<VMagWeaponHolder>()) {
        holder->SwitchToNewWeapon(weaponID);
        holder->SetFiring(true);
    }
    if (const auto effect = PlayEffect("SwitchWeaponEffect", effectPosition)) effect->SetEuler({-270, 0, 180});
}

void CoreSwitch::StopFiring() {
    if (const auto holder = Find<VMagWeaponHolder>()) holder->SetFiring(false);
}

void CoreStrip::Describe(Type<CoreStrip>& type) {
    type.Base<CoreSwitch>();
    type.Field("sensitivity", &CoreStrip::sensitivity);
    type.Field("dynamicSensitivity", &CoreStrip::dynamicSensitivity);
    type.Field("distanceBetweenElements", &CoreStrip::distanceBetweenElements);
    type.Field("currentSelection", &CoreStrip::currentSelection);
    type.State("isSnaping", &CoreStrip::isSnaping);
}

// Scales the fields in place, so a second call would scale them again. A width of 1080 at 432 dpi
// gives a factor of 1, and 2160 at the same dpi gives 0.25.
void CoreStrip::FitSensitivityToScreen() {
    const float width = Screen::Size().x;
    const float DPIScale = Screen::Dpi() / (width * width) * 2700;
    sensitivity *= DPIScale;
    dynamicSensitivity *= DPIScale;
}

void CoreStrip::FollowTouch() {
    const Touch* touch = Input::FirstTouch();
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) {
        RestartDrag();
        isSnaping = false;
    } else if (touch->phase == TouchPhase::Moved) {
        Drag(Input::PointerPosition().x - touchStartPos.x);
        isSnaping = false;
    } else if (!touch->IsDown()) {
        // The drag has moved the strip since Began, so the glide needs a new start.
        startPos = Strip().Position();
        isSnaping = true;
        Snap();
    }
}

void CoreStrip::RestartDrag() {
    touchStartPos = Input::PointerPosition();
    startPos = Strip().Position();
}

void ArmoryCoreV2::Describe(Type<ArmoryCoreV2>& type) {
    type.Base<CoreSwitch>();
    type.Field("playerCoreSlot", &ArmoryCoreV2::playerCoreSlot).Required();
    type.Field("coreID", &ArmoryCoreV2::coreID);
    type.Field("startPos", &ArmoryCoreV2::startPos);
    type.Field("snapThreshold", &ArmoryCoreV2::snapThreshold);
    type.Field("uninstallThreshold", &ArmoryCoreV2::uninstallThreshold);
    type.Field("uninstallScale", &ArmoryCoreV2::uninstallScale);
    type.State("isSnaping", &ArmoryCoreV2::isSnaping);
    type.State("isInSlot", &ArmoryCoreV2::isInSlot);
    type.Operation("Initialize", &ArmoryCoreV2::Initialize);
    type.Operation("UninstallAttempt", &ArmoryCoreV2::UninstallAttempt);
}

void ArmoryCoreV2::Initialize(int id, float initialSpeed, float maxSpeed) {
    startPos = Position();
    coreID = id;
    initialSnapSpeed = initialSpeed;
    maxSnapSpeed = maxSpeed;
}

void ArmoryCoreV2::OnFrame() {
    const float distance = Distance(Position(), Target());
    if (!isSnaping && !isInSlot && distance < snapThreshold) {
        // isInSlot is set as the glide begins, not on arrival, and keeps the core from being
        // caught again until UninstallAttempt clears it.
        isSnaping = isInSlot = true;
        Owner().SetParent(nullptr);
    }
    if (!isSnaping) return;
    if (distance > kSingleCoreArrived) return SetPosition(Glide(startPos, Position(), Target()));

    FireWeapon(coreID, Position() + kUp);
    PoseInSlot(Owner(), *playerCoreSlot);
    ShowInWindow(coreID);
    isSnaping = false;
}

// Sets the local x outright, so distance is the whole pull and not a step: 40 at the default scale
// gives 2. The core moves even when the answer is false. With uninstallThreshold below
// snapThreshold, a core released between the two is caught again in the next OnFrame.
bool ArmoryCoreV2::UninstallAttempt(float distance) {
    const Vec3 local = Owner().LocalPosition();
    Owner().SetLocalPosition({uninstallScale * distance, local.y, local.z});
    if (Distance(Position(), Target()) <= uninstallThreshold) return false;
    isInSlot = false;
    return true;
}

}  // namespace vmag
