#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class EnemyBoss;
class FlashSprite;
class Sprite;
class SpriteRenderer;

// A part of a boss that can be hit. It passes the damage on, and shows what it has taken itself.
class BossHitBox : public Component {
public:
    // The one above it unless set.
    Ref<EnemyBoss> theBoss;
    // These two are the first under the object unless set.
    Ref<SpriteRenderer> spriteRenderer;
    Ref<FlashSprite> flashSpriteEffect;
    Ref<SpriteRenderer> outline;

    // The shares of the boss's health after which the part is damaged and destroyed.
    float damageThresholdScale = 0.2f;
    float destroyThresholdScale = 0.4f;
    Ref<Sprite> damagedPartSprite;
    // A part without one is never destroyed.
    Ref<Sprite> destroyPartSprite;
    PoolTag<EffectPooler> destroyParticleEffect;
    bool isInvalidAfterDestroy = false;
    // Switched on by the damage, such as smoke; and off by the destruction, such as the part's muzzles.
    std::vector<Ref<Object>> damagedObjects;
    std::vector<Ref<Object>> workingObjects;
    SceneEvent onDestroyed;

    bool hasDamaged = false;
    bool hasDestroy = false;

    void TakeDamage(int damageAmount, bool isChomp, bool isCrit);
    // One tick of a beam, which hurts more the longer it is held.
    void TakeDamage(int damageAmount, float tickTime, float minDamageScale, float maxDamageScale, float maxTime);
    void SetOutlineActive(bool value);
    bool GetIsDestroyed() const { return hasDestroy; }
    // Makes the part whole, for a boss that is used again.
    void Repair();

    static void Describe(Type<BossHitBox>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void Absorb(int amount, bool isChomp);
    void Show(Ref<Sprite> look);
    void SetWorking(bool working);

    Ref<Sprite> m_wholeSprite;
    int accumulatedDamage = 0;
    float laserDamageTimer = 0;
};

}  // namespace vmag
