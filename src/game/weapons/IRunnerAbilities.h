#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// The turret that a pickup starts: a stream of shots for a while, in real time.
class IRunnerAbilities : public Component {
public:
    bool TurretOn = false;
    float TurretDuration = 0;
    // Seconds between shots.
    float TurretAttackSpeed = 0;
    // A tag of the effect pool. The shots fly as their template is turned.
    PoolTag<EffectPooler> TurretBulletTag;
    Ref<Object> TurretBase;

    // Starts over when it is running already.
    void StartTurret();
    void StopTurret() { TurretOn = false; }

    static void Describe(Type<IRunnerAbilities>& type);

private:
    void OnStart() override;
    void OnDisable() override { StopRoutines(); }
    Routine TurretFire();

    RoutineHandle m_turret;
};

}  // namespace vmag
