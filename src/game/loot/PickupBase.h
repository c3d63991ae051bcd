#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class Body2D;
class PlayerStats;
class SoundCue;

// A collectable that scatters, drifts, homes on the machine's head when that is near, and is collected there.
class _PickupBase : public Component {
public:
    enum class SpawnBehaviours { RandomInCircle, RandomInCone };

    // A pool tag.
    PoolTag<EffectPooler> pickupEffect;
    Ref<SoundCue> pickupSound;
    bool parentEffectToPlayer = false;
    bool keepWorldPositionOnParent = false;

    float pickUpRange = 0.5f;
    // Counted from the edge of `pickUpRange`.
    float attractingRange = 2;
    float movingSpeed = 5;
    // 0 or less means one and a half times the drift's speed.
    float initialAttractionSpeed = 0;
    float attractionAcceleration = 5;
    // Drifts down and out of the play area rather than bouncing about in it.
    bool isFalling = false;
    // Drifts towards the head from anywhere, ever faster.
    bool enableGloabalAttract = false;
    float followDelay = 0.2f;

    // The scatter: an offset, or with `usePhysics` an impulse. Ranges are (minimum, maximum).
    bool useCustomSpawnBehaviour = false;
    SpawnBehaviours spawnBehaviour = SpawnBehaviours::RandomInCircle;
    Vec2 spawnMinMaxX{0.5f};
    Vec2 spawnMinMaxY{0.5f};
    bool usePhysics = false;
    Vec2 minMaxUpwardForce{0};
    Vec2 minMaxSideForce{0};
    float overallForceMultiplier = 1;
    float minimumUpwardForce = 1;
    float minimumSideForce = 1;
    // How near a side of the play area a thrown pickup stops moving sideways.
    float pickupSize = 1;

    Ref<PlayerStats> player;
    bool isAttracted = false;

    static void Describe(Type<_PickupBase>& type);

protected:
    void OnFrame() override;

private:
    void OnEnable() override;
    void OnStart() override;

    // What collecting this kind does.
    virtual void PickupEvent() = 0;

    void Initialize();
    void SetupSpawnPosition();
    // Where the head, steered as far as it goes either way, comes within homing range; none without a machine.
    std::optional<Vec2> Reach() const;
    // The sides of the play area, narrowed to that reach.
    Vec2 SideBounds() const;
    void KeepWithinReach();
    void SetupPhysicsSpawn();
    void Sliding();
    void Home();
    void StopAtSideWalls();
    void pickUpVisualEffect();
    void PickupAudioEffect();
    void DeActivated();

    Ref<Body2D> pickupRigidbody;
    Vec3 direction = kZero;
    float m_driftSpeed = 0;
    float attractingSpeed = 0;
    float followTimer = 0;
    bool firstEnable = true;
};

// The machine's head, or none in a scene without it.
Ref<PlayerStats> FindMachine();

}  // namespace vmag
