/*
 * Binds the modifiers' parameters to their names in content, one Describe for each struct. No
 * field is marked as required, so the initial values in the structs matter.
 */
#include "game/projectiles/ModifierParameters.h"

namespace vmag {

void HeatSeekParameters::Describe(Type<HeatSeekParameters>& type) {
    type.Field("turnSpeed", &HeatSeekParameters::turnSpeed);
    type.Field("seekDuration", &HeatSeekParameters::seekDuration);
}

void ExplosiveParameters::Describe(Type<ExplosiveParameters>& type) {
    type.Field("radius", &ExplosiveParameters::radius);
    type.Field("damageRatio", &ExplosiveParameters::damageRatio);
    type.Field("explosionChance", &ExplosiveParameters::explosionChance);
}

void RicochetParameters::Describe(Type<RicochetParameters>& type) {
    type.Field("range", &RicochetParameters::range);
    type.Field("maxAngle", &RicochetParameters::maxAngle);
    type.Field("damageReduction", &RicochetParameters::damageReduction);
    type.Field("maxCount", &RicochetParameters::maxCount);
}

// Both scales start out as kOne, so a scale that is not set means kOne at that end.
void ExpandParameters::Describe(Type<ExpandParameters>& type) {
    type.Field("duration", &ExpandParameters::duration);
    type.Field("startScale", &ExpandParameters::startScale);
    type.Field("endScale", &ExpandParameters::endScale);
}

void DelayExplodeParameters::Describe(Type<DelayExplodeParameters>& type) {
    // The field's type is a tag of the effect pool, so content validation checks the name against
    // the level's pools and accepts an empty one.
    type.Field("explosionEffectName", &DelayExplodeParameters::explosionEffectName);
    type.Field("zoneDamageRatio", &DelayExplodeParameters::zoneDamageRatio);
}

}  // namespace vmag
