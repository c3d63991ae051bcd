/*
 * Decides whether a tap or a direct request becomes a chomp. Taps come from the TapInputDetector's
 * static event while the component is enabled, and OnTap filters them by game state and input
 * type. What passes goes to AttemptChomp, which can also be called directly and is where
 * disableChompInput is checked, so that the flag blocks both routes. PlayerStats has the last word
 * on whether a chomp can start.
 */
#include "game/player/ChompInputController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/onboarding/ControlOnboarding.h"
#include "game/player/PlayerStats.h"
#include "game/player/TapInputDetector.h"
#include "game/run/GameManager.h"

namespace vmag {

REGISTER_TYPE(ChompInputController);

void ChompInputChangeEvent::Describe(Type<ChompInputChangeEvent>& type) {
    type.Field("chompInputType", &ChompInputChangeEvent::chompInputType);
    type.Field("changeEvent", &ChompInputChangeEvent::changeEvent);
}

void ChompInputController::Describe(Type<ChompInputController>& type) {
    type.Field("OnNoTargets", &ChompInputController::OnNoTargets);
    type.Field("chompInputType", &ChompInputController::chompInputType);
    type.Field("inputChangeEvents", &ChompInputController::inputChangeEvents);
    type.Field("inputCollider", &ChompInputController::inputCollider);
    type.Field("disableChompInput", &ChompInputController::disableChompInput);
    type.Operation("AttemptChomp", &ChompInputController::AttemptChomp);
    type.Operation("SetChompInputType", &ChompInputController::SetChompInputType);
}

void ChompInputController::OnWake() {
    playerStats = Get<PlayerStats>();
}

void ChompInputController::OnEnable() {
    TapInputDetector::OnTap.Subscribe(this, &ChompInputController::OnTap);
}

void ChompInputController::OnDisable() {
    TapInputDetector::OnTap.Unsubscribe(this);
}

void ChompInputController::OnTap(Vec2 position) {
    if (GameManager::Instance && GameManager::Instance->isGameOver) return;
    if (chompInputType == ChompInputType::ChompButton) return;
    // Only TapOnVmag cares where the tap fell. SingleTap and DoubleTap are treated alike here.
    if (chompInputType != ChompInputType::TapOnVmag || IsOnMachine(position)) AttemptChomp();
}

bool ChompInputController::IsOnMachine(Vec2 position) const {
    // Without a collider, taps in the TapOnVmag mode do nothing.
    if (!inputCollider) return false;
    const CameraRay ray = Camera::Main()->ScreenRay(position);
    // Only the collider's own layer is searched, so objects on other layers can't block the tap,
    // but the hit must be this very collider.
    return Physics::Pick(ray.origin, ray.direction, {inputCollider->Owner().layer}) == Ref<Collider>(inputCollider);
}

void ChompInputController::AttemptChomp() {
    if (disableChompInput) return;
    if (playerStats->IsPlayerChompAvailable()) {
        playerStats->StartChomp(true);
    } else if (ControlOnboarding::Instance) {
        ControlOnboarding::Instance->ForceDisableChompTutorial();
    } else if (!playerStats->IsChomping() && playerStats->AtMaxChompCharge()) {
        OnNoTargets.Raise();
    }
}

void ChompInputController::SetChompInputType(ChompInputType inputType) {
    chompInputType = inputType;
    // Only the first entry for a type is raised, and a type without an entry raises nothing.
    // Setting the type already in use raises its event again.
    const auto change = std::ranges::find(inputChangeEvents, inputType, &ChompInputChangeEvent::chompInputType);
    if (change != inputChangeEvents.end()) change->changeEvent.Raise();
}

}  // namespace vmag
