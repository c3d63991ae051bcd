#include "game/loot/Pickup.h"

#include "game/hud/PopupManager.h"
#include "game/loot/PickupBase.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/weapons/IRunnerAbilities.h"
#include "game/weapons/VormagantAutoFire.h"

namespace vmag {
namespace {

constexpr float kFallOutY = -5;

}  // namespace

REGISTER_TYPE(Pickup);
REGISTER_TYPE(IRunnerPickup);
REGISTER_TYPE(TurretPickUp);
REGISTER_TYPE(VomitUpgradePickup);

void Pickup::Describe(Type<Pickup>& type) {
    type.Field("HoverDuration", &Pickup::HoverDuration);
    type.Field("FallSpeed", &Pickup::FallSpeed);
    type.Field("FallAcceleration", &Pickup::FallAcceleration);
    type.Field("ForceVomitOnPickup", &Pickup::ForceVomitOnPickup);
    type.Field("PickupEffectTag", &Pickup::PickupEffectTag);
    type.Field("UsePopup", &Pickup::UsePopup);
    type.Field("PickupPopupTag", &Pickup::PickupPopupTag);
    type.State("ShouldFall", &Pickup::ShouldFall);
}

void Pickup::OnEnable() {
    if (!player) player = FindMachine();
    hoverTimer = 0;
    actualSpeed = FallSpeed;
}

void Pickup::OnFrame() {
    ShouldFall = hoverTimer >= HoverDuration;
    if (ShouldFall) {
        Fall();
    } else {
        hoverTimer += Clock::Delta();
    }
}

void Pickup::Fall() {
    const bool isOut = Position().y < kFallOutY;
    actualSpeed += FallAcceleration * Clock::Delta();
    Owner().Move(-kUp * (actualSpeed * Clock::Delta()));
    if (isOut) Owner().SetActive(false);
}

void Pickup::OnContactEnter(Collider& other) {
    if (!other.HasTag("Collectable")) PickedUpEvent();
}

void Pickup::PickedUpEvent() {
    PlayEffect(PickupEffectTag, Position());
    if (UsePopup && !PickupPopupTag.empty()) PopupManager::SharedInstance->PerformPopup(PickupPopupTag);
    if (ForceVomitOnPickup) Owner().SetActive(false);
}

void IRunnerPickup::Describe(Type<IRunnerPickup>& type) {
    type.Base<Pickup>();
    type.Field("MessageToSend", &IRunnerPickup::MessageToSend).Required();
    type.Field("AutoFirePickup", &IRunnerPickup::AutoFirePickup);
}

void IRunnerPickup::PickedUpEvent() {
    Pickup::PickedUpEvent();
    if (AutoFirePickup) {
        CallOperation(*player->Owner().GetInChildren<VormagantAutoFire>(), MessageToSend);
    } else {
        CallOperation(*player->Owner().GetInChildren<IRunnerAbilities>(), MessageToSend);
    }
}

void TurretPickUp::Describe(Type<TurretPickUp>& type) {
    type.Base<Pickup>();
    type.Field("SecondPickupEffect", &TurretPickUp::SecondPickupEffect);
}

void TurretPickUp::PickedUpEvent() {
    Pickup::PickedUpEvent();
    PlayEffect(SecondPickupEffect, Position());
}

void VomitUpgradePickup::Describe(Type<VomitUpgradePickup>& type) {
    type.Base<Pickup>();
    type.Field("upgradeLevel", &VomitUpgradePickup::upgradeLevel);
}

void VomitUpgradePickup::PickedUpEvent() {
    player->WeaponLevelChange(upgradeLevel);
    Pickup::PickedUpEvent();
}

}  // namespace vmag
