/*
 * Runs a timed turret as one routine that fires a pooled bullet after each interval. TurretOn is
 * both the scene's switch for starting at once and the flag that keeps the routine going.
 */
#include "game/weapons/IRunnerAbilities.h"

#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectile.h"

namespace vmag {

REGISTER_TYPE(IRunnerAbilities);

void IRunnerAbilities::Describe(Type<IRunnerAbilities>& type) {
    type.Field("TurretOn", &IRunnerAbilities::TurretOn);
    type.Field("TurretDuration", &IRunnerAbilities::TurretDuration);
    type.Field("TurretAttackSpeed", &IRunnerAbilities::TurretAttackSpeed);
    type.Field("TurretBulletTag", &IRunnerAbilities::TurretBulletTag);
    type.Field("TurretBase", &IRunnerAbilities::TurretBase).Required();
    type.Operation("StartTurret", &IRunnerAbilities::StartTurret);
    type.Operation("StopTurret", &IRunnerAbilities::StopTurret);
}

void IRunnerAbilities::OnStart() {
    if (TurretOn) StartTurret();
}

void IRunnerAbilities::StartTurret() {
    // Has to be set before the routine starts, because its loop tests it.
    TurretOn = true;
    Restart(m_turret, TurretFire());
}

Routine IRunnerAbilities::TurretFire() {
    float turretTimer = 0;
    while (TurretOn) {
        co_await RealSeconds(TurretAttackSpeed);
        if (const Ref<Object> bullet = PlayEffect(TurretBulletTag, Vec3(XY(TurretBase->Position()), 0))) {
            bullet->Get<PlayerProjectile>()->Initialize(0, false);
        }
        // Adds up the intervals, and a shot for which the pool gave no bullet counts too. An
        // interval of 0.5 and a duration of 2 make four shots, the first after half a second.
        turretTimer += TurretAttackSpeed;
        if (turretTimer >= TurretDuration) TurretOn = false;
    }
}

}  // namespace vmag
