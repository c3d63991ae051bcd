#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class Animator;
class AudioClip;

// A gun that fires a row or a fan of as many shots as its level, with a timed super attack.
class VormagantAutoFire : public Component {
public:
    // A tag of the effect pool.
    PoolTag<EffectPooler> ProjectileTag;
    Ref<Animator> FireAnimator;
    Ref<AudioClip> FireSound;
    float FireVolume = 1;
    Ref<Object> FirePosition;
    bool ShouldBeFiring = false;
    int Damage = 0;
    // Seconds between volleys.
    float FireRate = 0;
    int FiringLevel = 1;
    int SuperAttackLevel = 0;
    float SuperAttackLength = 0;

    bool UsePaddingOnLevel = false;
    float FirePositionPadding = 0;
    bool UseAngleOnLevel = false;
    bool OnlyAngleAfterCertainLevel = false;
    int AngleAfterLevel = 0;
    float FireAngleIncrease = 0;
    float FireAngleAwayFromCenter = 0;
    bool UseVerticalOffsetOnLevel = false;
    float FireVerticalOffset = 0;

    // Levels gained during a super attack count once it is over.
    void LevelUp();
    // Starts over when one is running already.
    void ActivateSuperAttack();
    void Fire();

    static void Describe(Type<VormagantAutoFire>& type);

private:
    void OnFixedStep() override;
    Routine SuperAttack();

    bool IsFanned() const;
    Vec3 OffsetOf(int shot) const;
    float AngleOf(int shot) const;

    bool inSuperAttack = false;
    int superInitialFiringLevel = 0;
    int levelsWhileInSuper = 0;
    float fireRateTimer = 0;
    RoutineHandle m_superAttack;
};

}  // namespace vmag
