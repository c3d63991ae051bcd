/*
 * Runs a collectable through hovering, falling and being touched, and lets each subclass add its
 * own reward. A contact leads to the virtual PickedUpEvent, whose base version plays the effect,
 * shows the popup and may switch the object off. The pickup that sends a message finds its
 * receiver at run time, while content validation checks the same link on the machine's blueprint.
 * Those two searches have to agree, or validation would pass a message that nobody hears.
 */
#include "game/loot/Pickup.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Documents.h"
#include "engine/content/Validation.h"
#include "game/hud/PopupManager.h"
#include "game/loot/PickupBase.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/weapons/IRunnerAbilities.h"
#include "game/weapons/VormagantAutoFire.h"

namespace vmag {
namespace {

constexpr float kFallOutY = -5;
// The machine that the level places. Only the level can build it, so its description is read instead.
constexpr const char* kMachine = "player/machine";

bool IsDescribedWith(const Blueprint& object, std::string_view type) {
    return std::ranges::any_of(object.components.items, [type](const Node& component) {
        // A key may carry a suffix after '#', which is cut off before comparing: both \"Label\"
        // and \"Label#2\" count as Label.
        return std::string_view(component.key).substr(0, component.key.find('#')) == type;
    });
}

bool IsDescribedWithBelow(const Blueprint& object, std::string_view type) {
    return IsDescribedWith(object, type) || std::ranges::any_of(object.children, [type](const Blueprint& child) {
               return IsDescribedWithBelow(child, type);
           });
}

// The object that carries the machine's head, or null.
const Blueprint* FindHead(const Blueprint& object) {
    // The object itself is tested before its children, so the outermost match on a branch is the
    // one returned.
    if (IsDescribedWith(object, TypeOf<PlayerStats>().name)) return &object;
    for (const Blueprint& child : object.children) {
        if (const Blueprint* head = FindHead(child)) return head;
    }
    return nullptr;
}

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
    // A pickup that is switched off and on again hovers anew and falls from its starting speed,
    // not from the speed it had reached.
    hoverTimer = 0;
    actualSpeed = FallSpeed;
}

void Pickup::OnFrame() {
    // Worked out afresh in every frame, so a value set from outside does not last. With a
    // HoverDuration of 0 the fall begins in the first frame.
    ShouldFall = hoverTimer >= HoverDuration;
    if (ShouldFall) {
        Fall();
    } else {
        hoverTimer += Clock::Delta();
    }
}

void Pickup::Fall() {
    // Tested before the move, so the pickup goes one frame after crossing the limit: a step from
    // -4.9 to -5.1 still leaves it active until the next frame.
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
    // A pickup that stays active can be collected again at the next contact.
    if (ForceVomitOnPickup) Owner().SetActive(false);
}

void IRunnerPickup::Describe(Type<IRunnerPickup>& type) {
    type.Base<Pickup>();
    type.Field("MessageToSend", &IRunnerPickup::MessageToSend).Required();
    type.Field("AutoFirePickup", &IRunnerPickup::AutoFirePickup);
    type.Rule(&IRunnerPickup::Check);
}

void IRunnerPickup::Check(Problems& problems) const {
    // Outside validation nothing is looked up and the rule reports nothing; the same goes for a
    // missing machine template.
    const Node* machine = IsValidating() ? Documents::Find(std::string("templates/") + kMachine) : nullptr;
    if (machine) CheckHeardBy(Blueprint::FromDocument(*machine), problems);
}

void IRunnerPickup::CheckHeardBy(const Blueprint& machine, Problems& problems) const {
    const Blueprint* head = FindHead(machine);
    // The choice of type must stay the same as in Receiver, which looks for the live component.
    const TypeInfo& receiver = AutoFirePickup ? TypeOf<VormagantAutoFire>() : TypeOf<IRunnerAbilities>();
    if (!head || !IsDescribedWithBelow(*head, receiver.name)) {
        problems.push_back(fmt::format("the machine's head has no {} to hear {}", receiver.name, MessageToSend));
        // Without a receiver there is no use in checking its operations, so only the first problem
        // is reported.
        return;
    }
    const OperationInfo* operation = receiver.FindOperation(MessageToSend);
    // PickedUpEvent passes no arguments, so an operation that takes some is as wrong as an unknown
    // one.
    if (!operation || !operation->parameters.empty()) {
        problems.push_back(fmt::format("{} has no operation {} without arguments", receiver.name, MessageToSend));
    }
}

Ref<Component> IRunnerPickup::Receiver(const Object& head) const {
    // Searches from the object that carries PlayerStats, the same one that FindHead looks for in
    // the blueprint.
    if (AutoFirePickup) return head.GetInChildren<VormagantAutoFire>();
    return head.GetInChildren<IRunnerAbilities>();
}

void IRunnerPickup::PickedUpEvent() {
    Pickup::PickedUpEvent();
    // Content validation makes sure that the machine hears it; a scene without the machine has nobody to tell.
    if (const Ref<Component> receiver = player ? Receiver(player->Owner()) : nullptr) {
        CallOperation(*receiver, MessageToSend);
    }
}

void TurretPickUp::Describe(Type<TurretPickUp>& type) {
    type.Base<Pickup>();
    type.Field("SecondPickupEffect", &TurretPickUp::SecondPickupEffect);
}

void TurretPickUp::PickedUpEvent() {
    Pickup::PickedUpEvent();
    // Runs even if the base event has just switched this object off.
    PlayEffect(SecondPickupEffect, Position());
}

void VomitUpgradePickup::Describe(Type<VomitUpgradePickup>& type) {
    type.Base<Pickup>();
    type.Field("upgradeLevel", &VomitUpgradePickup::upgradeLevel);
}

void VomitUpgradePickup::PickedUpEvent() {
    // Unlike in the other subclasses this comes before the base event, so the level is changed by
    // the time the effect and popup start.
    player->WeaponLevelChange(upgradeLevel);
    Pickup::PickedUpEvent();
}

}  // namespace vmag
