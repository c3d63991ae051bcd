/*
 * Exposes a set's values by name and lets one set take over another's values and modifier list.
 */
#include "game/projectiles/ProjectileSet.h"

#include "engine/render/Sprite.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

REGISTER_TYPE(ProjectileSet);

void ProjectileSet::Describe(Type<ProjectileSet>& type) {
    type.Field("isPlayerProjectile", &ProjectileSet::isPlayerProjectile);
    type.Field("sprite", &ProjectileSet::sprite);
    type.Field("isReverseSprite", &ProjectileSet::isReverseSprite);
    type.Field("offSet", &ProjectileSet::offSet);
    type.Field("scale", &ProjectileSet::scale);
    type.Field("colliderScale", &ProjectileSet::colliderScale);
    type.Field("trailSprite", &ProjectileSet::trailSprite);
    type.Field("isReverseTrailSprite", &ProjectileSet::isReverseTrailSprite);
    type.Field("trailBeginOffset", &ProjectileSet::trailBeginOffset);
    type.Field("trailSpriteOffSet", &ProjectileSet::trailSpriteOffSet);
    type.Field("trailScale", &ProjectileSet::trailScale);
    type.Field("speed", &ProjectileSet::speed);
    type.Field("damage", &ProjectileSet::damage);
    type.Field("modifierSound", &ProjectileSet::modifierSound);
    type.Field("modifierList", &ProjectileSet::modifierList);
    type.Field("hitEffectName", &ProjectileSet::hitEffectName);
}

void ProjectileSet::ApplySet(ProjectileSet& newSet) {
    // Assigning through the base copies the plain values only; this set's own modifierList is not
    // touched.
    static_cast<ProjectileValues&>(*this) = newSet;
    // Links to the list's owner, not to a set that borrows it, because Modifiers follows a single
    // link. If A has applied B and C then applies A, C points at B and reads B's list.
    m_modifierOwner = newSet.m_modifierOwner ? newSet.m_modifierOwner : Ref<ProjectileSet>(newSet);
}

}  // namespace vmag
