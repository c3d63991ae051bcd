/*
 * Knocks the core off by swapping it for a loose dummy, which is detached, switched on and thrown.
 */
#include "game/player/PlayerCore.h"

#include "engine/physics/Body.h"
#include "game/hud/PopupManager.h"

namespace vmag {

REGISTER_TYPE(PlayerCore);

void PlayerCore::Describe(Type<PlayerCore>& type) {
    type.Field("PopupName", &PlayerCore::PopupName);
    type.Field("InitialForce", &PlayerCore::InitialForce);
    type.Field("InitialTorque", &PlayerCore::InitialTorque);
    type.Field("InitialDirection", &PlayerCore::InitialDirection);
    type.Field("InitialTorqueDirection", &PlayerCore::InitialTorqueDirection);
    type.Field("DummyCore", &PlayerCore::DummyCore).Required();
    type.State("IsActive", &PlayerCore::IsActive);
    type.Operation("DestroyCore", &PlayerCore::DestroyCore);
}

void PlayerCore::DestroyCore() {
    IsActive = false;
    if (PopupManager::SharedInstance) PopupManager::SharedInstance->PerformPopup(PopupName);
    // Detached first, so that switching the owner off at the end cannot take the dummy with it.
    DummyCore->SetParent(nullptr);
    DummyCore->SetActive(true);
    // The push comes after the dummy is active; a dummy without a body simply stays where it is.
    if (const auto body = DummyCore->Get<Body3D>()) {
        body->AddImpulse(InitialForce * InitialDirection);
        body->AddSpinImpulse(InitialTorque * InitialTorqueDirection);
    }
    Owner().SetActive(false);
}

}  // namespace vmag
