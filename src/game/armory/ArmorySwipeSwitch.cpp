/*
 * Lets the player swipe a strip of cores and installs the chosen one in a slot, in two variants.
 * In the first, each core has its own target and glides towards it every frame; one that comes
 * near the slot is moved under it and then locked in, which shows and may fire its weapon. In the
 * second, the strip moves as a whole, and the selected core is installed once the strip has come
 * to rest. In both, dragging sets the strip's place from where the pull began, and snapping picks
 * the nearest core.
 */
#include "game/armory/ArmorySwipeSwitch.h"

namespace vmag {
namespace {

// A core is drawn in this far inside the threshold and let go this far outside it, so that it cannot flutter.
constexpr float kSlack = 0.05f;
// Measured between world positions, unlike the next distance, which is in the core's local space.
constexpr float kLockDistance = 0.05f;
// Has to stay well below the lock distance, or a core could stop gliding before it is near enough
// to lock.
constexpr float kCoreArrived = 0.002f;
// The old strip follows the finger freely for this share of its spacing, and stiffly beyond.
constexpr float kFreeShare = 0.6f;
// The share of the old strip's way by which the installed core is tugged along.
constexpr float kTugShare = 0.03f;
constexpr float kScaleOnStrip = 0.48f;

}  // namespace

REGISTER_TYPE(ArmorySwipeSwitch);
REGISTER_TYPE(ArmorySwipeSwitchOld);

void ArmorySwipeSwitch::Core::Describe(Type<Core>& type) {
    type.Field("coreTransform", &Core::coreTransform).Required();
    type.State("isInSlot", &Core::isInSlot);
}

// Call this after a change of parent, because the start is read as a local position and would
// otherwise belong to the old parent.
void ArmorySwipeSwitch::Core::HeadFor(Vec3 localPlace) {
    startLerpLocation = coreTransform->LocalPosition();
    desireLocalLocation = localPlace;
}

void ArmorySwipeSwitch::Describe(Type<ArmorySwipeSwitch>& type) {
    type.Base<CoreStrip>();
    type.Field("playerCoreSlot", &ArmorySwipeSwitch::playerCoreSlot).Required();
    type.Field("cores", &ArmorySwipeSwitch::cores);
    type.Field("uninstallSensitivity", &ArmorySwipeSwitch::uninstallSensitivity);
    type.Field("coreInitialSnapSpeed", &ArmorySwipeSwitch::coreInitialSnapSpeed);
    type.Field("coreMaxSnapSpeed", &ArmorySwipeSwitch::coreMaxSnapSpeed);
    type.Field("snapThreshold", &ArmorySwipeSwitch::snapThreshold);
    type.Field("fireSelectedWeapon", &ArmorySwipeSwitch::fireSelectedWeapon);
    type.State("currentCoreNum", &ArmorySwipeSwitch::currentCoreNum);
    type.Operation("ResetCoresPosition", &ArmorySwipeSwitch::ResetCoresPosition);
}

void ArmorySwipeSwitch::OnStart() {
    FitSensitivityToScreen();
    ShowInWindow(0);
    ResetCoresPosition(true);
}

// Without force, the installed core keeps its slot and its number. The others are given targets
// rather than places, so they glide back over the next frames: with a spacing of 2, to 0, 2 and 4
// along the strip.
void ArmorySwipeSwitch::ResetCoresPosition(bool isForceReset) {
    for (int i = 0; i < Count(cores); ++i) {
        Core& core = cores[i];
        if (core.isInSlot && !isForceReset) continue;
        core.coreTransform->SetParent(Owner());
        core.coreTransform->SetLocalScale(kOne);
        core.coreTransform->SetLocalRotation(kNoRotation);
        core.HeadFor(kRight * (distanceBetweenElements * static_cast<float>(i)));
        core.isInSlot = false;
    }
    if (isForceReset) currentCoreNum = -1;
    StopFiring();
    RestartDrag();
}

// The touch is handled first, so that the cores already move towards the targets it sets in this
// frame.
void ArmorySwipeSwitch::OnFrame() {
    FollowTouch();
    for (int i = 0; i < Count(cores); ++i) MoveCore(i);
    if (isSnaping && Distance(Position(), snapDesirePos) >= kArrived) {
        SetPosition(Glide(startPos, Position(), snapDesirePos));
    }
}

// Uses world positions because a core may hang under the strip or under the slot.
float ArmorySwipeSwitch::DistanceToSlot(const Core& core) const {
    return Distance(core.coreTransform->Position(), playerCoreSlot->Position());
}

// The pixels are the whole pull since its start, not a step, as the offset is added to `startPos`.
// The installed core is tugged along by its own factor. With a threshold of 1 it comes loose
// beyond 1.05, while MoveCore draws one in only below 0.95.
void ArmorySwipeSwitch::Drag(float pixels) {
    const float offset = sensitivity * pixels;
    SetPosition(startPos + kRight * offset);
    if (!HasIndex(cores, currentCoreNum)) return;
    Core& installed = cores[currentCoreNum];
    installed.HeadFor(kRight * (offset * uninstallSensitivity));
    if (DistanceToSlot(installed) > snapThreshold + kSlack) ResetCoresPosition(true);
}

// A strip to the right of the slot counts as not moved, and one pulled too far selects the last
// core. With the slot at 0, a spacing of 2 and the strip at -3.2, the ratio 1.6 rounds to core 2.
// An installed core that was tugged but not pulled loose is sent back to the slot's middle.
void ArmorySwipeSwitch::Snap() {
    const float travelled = std::max(0.f, playerCoreSlot->Position().x - Position().x);
    currentSelection = std::min(RoundToInt(Ratio(travelled, distanceBetweenElements)), std::max(0, Count(cores) - 1));
    snapDesirePos = Position();
    snapDesirePos.x = -distanceBetweenElements * static_cast<float>(currentSelection);
    if (HasIndex(cores, currentCoreNum)) cores[currentCoreNum].HeadFor(kZero);
}

void ArmorySwipeSwitch::MoveCore(int index) {
    Core& core = cores[index];
    Object& object = *core.coreTransform;
    if (Distance(object.LocalPosition(), core.desireLocalLocation) >= kCoreArrived) {
        object.SetLocalPosition(Glide(core.startLerpLocation, object.LocalPosition(), core.desireLocalLocation,
                                      coreInitialSnapSpeed, coreMaxSnapSpeed));
    }
    // An installed core still glides above, since Drag tugs it, but must not go further: it would
    // be locked in again, and its weapon fired, in every frame it stays near the slot.
    if (core.isInSlot) return;
    if (DistanceToSlot(core) < snapThreshold - kSlack) {
        object.SetParent(playerCoreSlot);
        core.HeadFor(kZero);
    }
    if (DistanceToSlot(core) < kLockDistance) LockIn(index);
}

// The core is not placed exactly here. Its target is the slot's origin, and MoveCore glides it
// over what remains of the way.
void ArmorySwipeSwitch::LockIn(int index) {
    Core& core = cores[index];
    core.isInSlot = true;
    core.startLerpLocation = core.desireLocalLocation = kZero;
    core.coreTransform->SetRotation(playerCoreSlot->Rotation());
    currentCoreNum = index;
    ShowInWindow(index);
    if (fireSelectedWeapon) FireWeapon(index, playerCoreSlot->Position() + kUp);
    Log::Info("Core Locked!");
    // A snap in progress measures its way from `startPos`, which must stay.
    if (!isSnaping) RestartDrag();
}

void ArmorySwipeSwitchOld::Describe(Type<ArmorySwipeSwitchOld>& type) {
    type.Base<CoreStrip>();
    type.Field("swipeObject", &ArmorySwipeSwitchOld::swipeObject).Required();
    type.Field("playerCoreTransform", &ArmorySwipeSwitchOld::playerCoreTransform).Required();
    type.Field("cores", &ArmorySwipeSwitchOld::cores);
    type.Field("coreAmounts", &ArmorySwipeSwitchOld::coreAmounts);
    type.Field("uninstallDistance", &ArmorySwipeSwitchOld::uninstallDistance);
    type.Operation("ResetMouseCheck", &ArmorySwipeSwitchOld::ResetMouseCheck);
}

void ArmorySwipeSwitchOld::OnStart() {
    FitSensitivityToScreen();
    // The resting place has to be noted before the first drag, as Snap counts the places from it.
    initialPos = swipeObject->Position();
    ShowInWindow(currentSelection);
}

void ArmorySwipeSwitchOld::OnFrame() {
    FollowTouch();
    if (isSnaping && std::abs(swipeObject->Position().x - desirePos.x) >= kArrived) {
        swipeObject->SetPosition(Glide(startPos, swipeObject->Position(), desirePos));
    } else if (!std::exchange(hasPlayedAnimation, true)) {
        FireWeapon(currentSelection, Position() - desirePos);
        Install();
    }
}

// The part of the pull beyond the free reach is turned back into pixels and scaled by the stiffer
// factor. With a spacing of 2, a sensitivity of 0.01 and a stiff one of 0.002, 200 pixels pull
// 2.0; 1.2 of it is free, and the other 80 pixels add 0.16, which makes 1.36.
void ArmorySwipeSwitchOld::Drag(float pixels) {
    const float pulled = sensitivity * pixels;
    const float reach = kFreeShare * distanceBetweenElements;
    const float free = Clamp(pulled, -reach, reach);
    const float offset = free + Ratio(pulled - free, sensitivity) * dynamicSensitivity;

    // Happens once per pull, since the flag stays set until Snap. Before that, the core in the
    // slot only shifts by a small share of the offset.
    if (!hasUninstalled && std::abs(offset) > uninstallDistance) {
        hasUninstalled = true;
        ReturnCoresToStrip();
        StopFiring();
    } else if (!hasUninstalled && HasIndex(cores, currentSelection)) {
        const Vec3 local = cores[currentSelection]->LocalPosition();
        cores[currentSelection]->SetLocalPosition({offset * kTugShare, local.y, local.z});
    }
    // Moved last, so that cores just returned to the strip travel with it.
    swipeObject->SetPosition(startPos + kRight * offset);
}

// A strip that started at 0 and stands at -2.9 with a spacing of 2 is 1.45 places along, which
// gives core 1 and a target of -2. Clearing both flags lets the next frames install the core and
// the next drag release it.
void ArmorySwipeSwitchOld::Snap() {
    const float places = Ratio(initialPos.x - swipeObject->Position().x, distanceBetweenElements);
    currentSelection = Clamp(FloorToInt(places + 0.5f), 0, std::max(0, coreAmounts - 1));
    desirePos = initialPos - kRight * (distanceBetweenElements * static_cast<float>(currentSelection));
    hasUninstalled = false;
    hasPlayedAnimation = false;
}

// Returning all the cores first empties the slot of the previous one; done afterwards, it would
// take the new one out again.
void ArmorySwipeSwitchOld::Install() {
    ShowInWindow(currentSelection);
    ReturnCoresToStrip();
    if (HasIndex(cores, currentSelection)) PoseInSlot(*cores[currentSelection], *playerCoreTransform);
}

// Scale and rotation are reset as well, because a core from the slot still has the pose it was
// given there.
void ArmorySwipeSwitchOld::ReturnCoresToStrip() {
    for (int i = 0; i < Count(cores); ++i) {
        Object& core = *cores[i];
        core.SetParent(swipeObject);
        core.SetPosition(swipeObject->Position() + kRight * (distanceBetweenElements * static_cast<float>(i)));
        core.SetLocalScale(Vec3(kScaleOnStrip));
        core.SetLocalRotation(kNoRotation);
    }
}

}  // namespace vmag
