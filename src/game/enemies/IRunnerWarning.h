#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class IRunnerEnemyProjectile;
class Sprite;
class SpriteRenderer;

// The pooled marker of a coming missile. Its extra sprite takes the place of the other two for the last moments.
class IRunnerWarning : public Component {
public:
    Ref<SpriteRenderer> mainBackingSprite;
    Ref<SpriteRenderer> secondarySprite;
    Ref<SpriteRenderer> extraSprite;

    Ref<SpriteRenderer> MainSprite() const { return mainBackingSprite; }
    Ref<SpriteRenderer> SecondarySprite() const { return secondarySprite; }
    Ref<SpriteRenderer> ExtraSprite() const { return extraSprite; }

    void SetLayer(int toLayer);
    void SetMainActive(bool toActive);
    // The secondary sprite is a cover: it shows while the marker is not lit.
    void SetSecondaryActive(bool toActive);
    void SetExtraActive(bool toActive);
    void ShakeExtra(float amount);
    void SetMainSprite(Ref<Sprite> sprite);
    void SetExtraSprite(Ref<Sprite> sprite);
    void SetMainSpriteColor(Color color);
    void SetSpriteColors(Color color);

    static void Describe(Type<IRunnerWarning>& type);

private:
    void OnWake() override;
    void OnDisable() override { ShakeExtra(0); }

    Vec3 extraSpriteInitPos = kZero;
};

// Keeps a flashing marker in a missile's column until the missile reaches it.
class IRunnnerProjectileWarnWhenEnabled : public Component {
public:
    // The object's own unless set.
    Ref<IRunnerEnemyProjectile> enemyProjectileScript;
    PoolTag<EffectPooler> warningObjectKey;
    // Like the formations, it follows the top of the screen.
    float warningYPosition = 3;
    float warningDisableDistance = 0.5f;
    // The share of the warning time after which the marker shakes.
    float warningExtraStartAt = 0.7f;
    // Seconds between flashes.
    float warningFlashSpeed = 0.2f;
    Ref<Sprite> normalStartSprite;
    Ref<Sprite> normalEndSprite;
    Ref<Sprite> extraStartSprite;
    Ref<Sprite> extraEndSprite;
    float extraShakeAmount = 0.5f;

    static void Describe(Type<IRunnnerProjectileWarnWhenEnabled>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void ShowMarker(IRunnerWarning& marker) const;
    Vec3 MarkerPosition() const;

    Ref<Object> warningObject;
    float warningFlashTimer = 0;
    bool warningStartFlash = true;
};

}  // namespace vmag
