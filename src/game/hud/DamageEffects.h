#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class Animator;
class DamageFlash;
class Health;
class Image;
class Renderer;
class SegmentedHealtBar;
class UiRect;
struct HealthArgs;

// What the screen does when the machine is hurt. Some effects follow its health by themselves, each with its own
// switch; the others play when they are called.
class DamageEffects : public Component {
public:
    // These three give health in percent, and begin as it falls to `healthPercentStart`.
    struct DamageCrack {
        std::string Name = "Crack";
        Ref<Image> CrackImage;
        float healthPercentStart = 0;
        float healthPercentEnd = 0;
        float maxOpacity = 0;

        static void Describe(Type<DamageCrack>& type);
    };
    struct VmagDamage {
        std::string Name;
        Ref<vmag::Object> Object;
        float healthPercentStart = 0;
        float healthPercentEnd = 0;
        bool active = false;
        bool disableAtEnd = false;

        static void Describe(Type<VmagDamage>& type);
    };
    struct HealthGradientVal {
        std::string Name;
        Color color;
        float healthPercentStart = 0;
        float fromOpacity = 0;
        float toOpacity = 0;
        // Set once it has been shown.
        bool active = false;

        static void Describe(Type<HealthGradientVal>& type);
    };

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

    std::vector<DamageCrack> damageCracks;
    std::vector<VmagDamage> vmagDamages;
    std::vector<HealthGradientVal> healthGradients;
    Ref<Image> HealthGradientImage;
    // These three are real seconds.
    float gradientDuration = 0;
    float flashDuration = 0;
    float flashFadeDuration = 0;
    Color healthBarFlashColor;
    // What the bar, the warning, the background and the machine turn towards as health runs out.
    Color lowHealthColor{1, 0, 0, 1};
    float glowMaxOpacity = 1;
    Ref<Image> WarningImage;
    Ref<Renderer> BackgroundRenderer;
    bool useVMColor = false;

    // The effects on call. `hp` is the share of health left, and one whose picture is not set does nothing.
    void UpdateCracks(float hp);
    void UpdateHealthBarColor(float hp);
    void UpdateHealthBarGlow(float hp);
    void DoHealthWarning(float hp);
    void UpdateBackgroundColor(float hp);
    void DoHealthBarGradient(float hp);
    void UpdateVmagDamage(float hp);
    void UpdateVmagColor(float hp);
    void DoHealthBarFlash(float damage);
    void DoHealthBarAnimation(float damage);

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
    // 0 for a hit of `minDamage` and 1 for one of `maxDamage`, not clamped.
    float StrengthOf(float damage) const { return Ratio(damage - minDamage, maxDamage - minDamage, 1); }

    static void DescribeEffectsOnCall(Type<DamageEffects>& type);
    void PrepareEffectsOnCall();
    Routine HealthBarFlash(Color color);
    Routine ShowHealthGradient(HealthGradientVal gradient);

    Vec3 leftSidePos = kZero;
    Vec3 rightSidePos = kZero;
    float healthPercent = 1;
    Color m_normalBarColor;
    Color m_normalBackgroundColor;
    std::vector<Ref<Renderer>> m_machineRenderers;
    RoutineHandle m_barFlash;
    RoutineHandle m_gradient;
};

}  // namespace vmag
