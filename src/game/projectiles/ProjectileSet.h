#pragma once

#include <string>

#include "game/pools/PoolTag.h"
#include "game/projectiles/ModiferList.h"

namespace vmag {

class SoundCue;
class Sprite;

// The values of a set. Offsets are in the shot's own space, where z is forward.
struct ProjectileValues {
    bool isPlayerProjectile = false;
    Ref<Sprite> sprite;
    bool isReverseSprite = false;
    Vec3 offSet = kZero;
    Vec3 scale = kOne;
    // The radius of the shot's cast.
    float colliderScale = 0.2f;

    // Without a sprite there is no trail.
    Ref<Sprite> trailSprite;
    bool isReverseTrailSprite = false;
    Vec3 trailBeginOffset = kZero;
    Vec3 trailSpriteOffSet = kZero;
    Vec3 trailScale = kOne;

    float speed = 10;
    float damage = 10;
    // The sound of a bounce.
    Ref<SoundCue> modifierSound;
    PoolTag<EffectPooler> hitEffectName;
};

// The look and strength of a kind of shot. Weapons write into it before they fire; a shot copies the values as they
// are then, but follows the modifiers for as long as it flies.
class ProjectileSet : public Asset, public ProjectileValues {
public:
    ModiferList& Modifiers() { return m_modifierOwner ? m_modifierOwner->modifierList : modifierList; }
    // Takes over the other set's values. The two then share one list of modifiers.
    void ApplySet(ProjectileSet& newSet);

    static void Describe(Type<ProjectileSet>& type);

private:
    ModiferList modifierList;
    Ref<ProjectileSet> m_modifierOwner;
};

}  // namespace vmag
