/*
 * Gives the player a share of a charge on pickup, and lets a piece left lying shrink and vanish.
 * SetSpawnedAmount starts each life of a pooled piece; OnFrame then ages it until it is attracted
 * or expires.
 */
#include "game/loot/ChompChargePickup.h"

#include "game/player/PlayerStats.h"

namespace vmag {

REGISTER_TYPE(ChompChargePickup);

void ChompChargePickup::Describe(Type<ChompChargePickup>& type) {
    type.Base<_PickupBase>();
    type.Field("UsePlayerOnKillCharge", &ChompChargePickup::UsePlayerOnKillCharge);
    type.Field("ChompChargeOnPickup", &ChompChargePickup::ChompChargeOnPickup);
    type.Field("UseLifeTime", &ChompChargePickup::UseLifeTime);
    type.Field("Lifetime", &ChompChargePickup::Lifetime);
    type.State("SpawnedAmount", &ChompChargePickup::SpawnedAmount);
}

void ChompChargePickup::SetSpawnedAmount(int amount) {
    SpawnedAmount = amount;
    lifetimer = 0;
    // Read anew for each life, which is why an expiring piece must get its full scale back before
    // it is deactivated.
    initialScale = Owner().LocalScale();
    OnDrop.Raise(this);
}

void ChompChargePickup::OnFrame() {
    _PickupBase::OnFrame();
    if (!UseLifeTime || isAttracted) return;
    if (lifetimer >= Lifetime) {
        // The pool hands the piece out again as it is left.
        Owner().SetLocalScale(initialScale);
        Owner().SetActive(false);
        return;
    }
    lifetimer += Clock::Delta();
    // With a Lifetime of 4 the scale is full until 2 seconds, half at 3 and zero at 4; the frame
    // after that deactivates the piece.
    if (lifetimer >= Lifetime / 2) {
        Owner().SetLocalScale(Lerp(initialScale, kZero, InverseLerp(Lifetime / 2, Lifetime, lifetimer)));
    }
}

void ChompChargePickup::PickupEvent() {
    OnPickup.Raise();
    const float charge = UsePlayerOnKillCharge ? player->chompChargeOnKill() : ChompChargeOnPickup;
    // The share is worked out at pickup: a charge of 10 over 4 pieces adds 2.5 for each one
    // collected.
    player->UpdateChompCharge(Ratio(charge, SpawnedAmount));
}

}  // namespace vmag
