#pragma once

#include <string>

#include "engine/core/Type.h"
#include "game/pools/PoolTag.h"

// The strength of the modifiers. The manager holds a list of each, with an entry for every level from 1.
namespace vmag {

struct HeatSeekParameters {
    float turnSpeed = 0;
    float seekDuration = 0;

    static void Describe(Type<HeatSeekParameters>& type);
};

struct ExplosiveParameters {
    float radius = 0;
    float damageRatio = 0;
    float explosionChance = 0;  // percent

    static void Describe(Type<ExplosiveParameters>& type);
};

struct RicochetParameters {
    float range = 0;
    float maxAngle = 0;         // from straight up
    float damageReduction = 1;  // a factor, applied at the first ricochet
    int maxCount = 0;

    static void Describe(Type<RicochetParameters>& type);
};

struct ExpandParameters {
    float duration = 0;
    Vec3 startScale = kOne;
    Vec3 endScale = kOne;

    static void Describe(Type<ExpandParameters>& type);
};

// The zone's size and duration are those of its template.
struct DelayExplodeParameters {
    PoolTag<EffectPooler> explosionEffectName;
    float zoneDamageRatio = 1;

    static void Describe(Type<DelayExplodeParameters>& type);
};

}  // namespace vmag
