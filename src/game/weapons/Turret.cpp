/*
 * Fires a volley from all shoot points at a steady interval, and slides the gun into place at the
 * same time. Firing can be paused and resumed through SetFiring, while aiming and rising go on
 * regardless.
 */
#include "game/weapons/Turret.h"

#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectile.h"

namespace vmag {

REGISTER_TYPE(Turret);

void Turret::Describe(Type<Turret>& type) {
    type.Field("projectileName", &Turret::projectileName).Required();
    type.Field("shootPoints", &Turret::shootPoints);
    type.Field("turretDamage", &Turret::turretDamage);
    type.Field("initialDelay", &Turret::initialDelay);
    type.Field("shootDelay", &Turret::shootDelay);
    type.Field("isAimTop", &Turret::isAimTop);
    type.Field("isFiring", &Turret::isFiring);
    type.Field("desireOffset", &Turret::desireOffset);
    type.Field("movingDelay", &Turret::movingDelay);
    type.Operation("SetFiring", &Turret::SetFiring);
}

void Turret::SetFiring(bool fire) {
    isFiring = fire;
    // The timer stands still during the pause, so this is the wait after resuming: a shootDelay of
    // 1 and an initialDelay of 0.3 leave 0.7 seconds.
    if (!fire) shootTimer = shootDelay - initialDelay;
}

void Turret::OnFrame() {
    if (isFiring) {
        shootTimer -= Clock::Delta();
        if (shootTimer < 0) {
            FireProjectiles();
            shootTimer = shootDelay;
        }
    }
    // Its back faces the camera, so that its sideways axis stays in the play plane.
    if (isAimTop) Owner().LookAt(Position() + kUp, -kForward);
    Rise();
}

void Turret::Rise() {
    // Also keeps a movingDelay of zero from reaching the division below.
    if (movingTimer >= movingDelay) return;
    // Cuts the last step short, so that the steps add up to desireOffset: with 0.95 of 1 second
    // gone, a frame of 0.1 moves only 0.05 of the way.
    const float seconds = std::min(Clock::Delta(), movingDelay - movingTimer);
    movingTimer += Clock::Delta();
    Owner().Move(Owner().Rotation() * desireOffset * (seconds / movingDelay));
}

void Turret::FireProjectiles() {
    for (const Ref<Object>& muzzle : shootPoints) {
        PlayerProjectile::Fire(PlayerPooler::SharedInstance, projectileName, muzzle->Position(), muzzle->Rotation(),
                               turretDamage);
    }
}

}  // namespace vmag
