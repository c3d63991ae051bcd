/*
 * Holds the settings of a boss attack as plain values and registers them by name. A BossAttack
 * carries three AttackEffects, one each for the charge, the attack itself and the finish, so a
 * member added to AttackEffects becomes available to all three. There is no timing or choice of
 * attack in these types.
 */
#pragma once

#include <string>

#include "engine/core/Type.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// What is shown during one phase of a BossAttack.
struct AttackEffects {
    bool useEffect = false;
    bool removeWhenFinished = false;
    PoolTag<EffectPooler> effectTag;
    Vec3 effectOffset = kZero;
    bool useAnimation = false;
    std::string animationParameter;

    // Members are registered one by one, so a new one also needs a line here.
    static void Describe(Type<AttackEffects>& type) {
        type.Field("useEffect", &AttackEffects::useEffect);
        type.Field("removeWhenFinished", &AttackEffects::removeWhenFinished);
        type.Field("effectTag", &AttackEffects::effectTag);
        type.Field("effectOffset", &AttackEffects::effectOffset);
        type.Field("useAnimation", &AttackEffects::useAnimation);
        type.Field("animationParameter", &AttackEffects::animationParameter);
    }
};

// Describes an attack in phases. It is data only: the shipped bosses use BossWeaponHolder.
struct BossAttack {
    std::string Name;
    float attackChance = 0;
    bool stopMovement = false;
    float chargeDuration = 0;
    AttackEffects chargeEffects;
    float attackDuration = 0;
    // The defaults describe an attack with a chance of 0, no duration and no force, but an amount
    // of 1 in both components.
    Vec2 attackAmount{1, 1};
    bool useForce = false;
    Vec2 attackForce{0, 0};
    AttackEffects attackEffects;
    AttackEffects finishEffects;

    static void Describe(Type<BossAttack>& type) {
        type.Field("Name", &BossAttack::Name);
        type.Field("attackChance", &BossAttack::attackChance);
        type.Field("stopMovement", &BossAttack::stopMovement);
        type.Field("chargeDuration", &BossAttack::chargeDuration);
        // A nested AttackEffects is registered as a single field, and its own Describe lists what
        // is inside.
        type.Field("chargeEffects", &BossAttack::chargeEffects);
        type.Field("attackDuration", &BossAttack::attackDuration);
        type.Field("attackAmount", &BossAttack::attackAmount);
        type.Field("useForce", &BossAttack::useForce);
        type.Field("attackForce", &BossAttack::attackForce);
        type.Field("attackEffects", &BossAttack::attackEffects);
        type.Field("finishEffects", &BossAttack::finishEffects);
    }
};

}  // namespace vmag
