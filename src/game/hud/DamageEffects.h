#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class Animator;
class DamageFlash;
class Health;
class Image;
class SegmentedHealtBar;
class UiRect;
struct HealthArgs;

// What the screen does when the machine is hurt. Each effect has its own switch.
class DamageEffects : public Component {
public:
    Ref<Health> PlayerHealth;
    // A hit must exceed the first to show at all; the second shows at full strength.
    float minDamage = 0;
    float maxDamage = 0;
    bool useScreenShake = false;

    bool useVignette = false;
    Ref<DamageFlash> DamageVignette;
    float minVignetteOpacity = 0;
    float maxVignetteOpacity = 0;

    // Keeps a cap on the edge of a plain health bar, between its places at full and at no health.
    bool useFillStopper = false;
    Ref<Image> HealthBarImage;
    Ref<UiRect> HealthBarFillStoper;
    float fillStopStartPos = 0;
    float fillStopEndPos = 0;

    // Fades the bar's images, all but these four, when the level starts.
    bool useHealthBarFade = false;
    Ref<Image> GainImage;
    Ref<Image> LossImage;
    Ref<Image> HealthBarFlashImage;
    Ref<Image> HealthGlowImage;
    float fadeHealthPercentStart = 0;
    float fadeDuration = 0;
    float minFadeAlpha = 0;
    float maxFadeAlpha = 0;

    // These animators get "LeftRight": 1 with the machine at the left edge, -1 at the right.
    bool useHealthBarFollow = false;
    Ref<Animator> HealthBarAnimator;
    bool warningFollowPlayer = false;
    Ref<Animator> WarningAnimator;

    bool useVMagCoreExplosion = false;
    Ref<SegmentedHealtBar> segmentedHealth;
    PoolTag<EffectPooler> coreExplosionTag;
    Ref<Object> coreExplosionPosition;
    Vec3 coreExplosionOffset = kZero;

    static void Describe(Type<DamageEffects>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void Check(Problems& problems) const;
    void HealthLost(const HealthArgs& args);
    void DoVmagCoreExplosion();
    Routine FadeHealthBar();
    void PlaceFillStopper();
    void FollowPlayer();

    Vec3 leftSidePos = kZero;
    Vec3 rightSidePos = kZero;
    float healthPercent = 1;
};

}  // namespace vmag
