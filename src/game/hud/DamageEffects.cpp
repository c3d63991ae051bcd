/*
 * Turns health events and the machine's position into screen effects, each behind its own switch.
 * OnStart subscribes to the health and core losses, starts the opening fade and measures the
 * screen edges; from then on hits arrive through HealthLost, while OnFrame moves the bar's cap and
 * feeds the animators. The health share stored by HealthLost is what the cap's placement reads
 * later. The effects that are played by call share this object but get only their preparation from
 * here.
 */
#include "game/hud/DamageEffects.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/hud/DamageFlash.h"
#include "game/hud/SegmentedHealtBar.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"

namespace vmag {
namespace {

constexpr int kShakes = 4;
constexpr float kFullShake = 0.2f;
constexpr float kPlayPlaneDistance = 10;
// The fade at the start plays as if for a hit of this size.
constexpr float kStartFadeDamage = 2;
// A share of health, so the cap's child goes at less than 15%.
constexpr float kStopperHiddenBelow = 0.15f;
constexpr Vec3 kOutOfView{0, 50000, 0};

}  // namespace

REGISTER_TYPE(DamageEffects);

void DamageEffects::Describe(Type<DamageEffects>& type) {
    using Effects = DamageEffects;
    type.Field("PlayerHealth", &Effects::PlayerHealth).Required();
    type.Field("minDamage", &Effects::minDamage);
    type.Field("maxDamage", &Effects::maxDamage);
    type.Field("useScreenShake", &Effects::useScreenShake);
    type.Field("useVignette", &Effects::useVignette);
    type.Field("DamageVignette", &Effects::DamageVignette);
    type.Field("minVignetteOpacity", &Effects::minVignetteOpacity);
    type.Field("maxVignetteOpacity", &Effects::maxVignetteOpacity);
    type.Field("useFillStopper", &Effects::useFillStopper);
    type.Field("HealthBarImage", &Effects::HealthBarImage);
    type.Field("HealthBarFillStoper", &Effects::HealthBarFillStoper);
    type.Field("fillStopStartPos", &Effects::fillStopStartPos);
    type.Field("fillStopEndPos", &Effects::fillStopEndPos);
    type.Field("useHealthBarFade", &Effects::useHealthBarFade);
    type.Field("GainImage", &Effects::GainImage);
    type.Field("LossImage", &Effects::LossImage);
    type.Field("HealthBarFlashImage", &Effects::HealthBarFlashImage);
    type.Field("HealthGlowImage", &Effects::HealthGlowImage);
    type.Field("fadeHealthPercentStart", &Effects::fadeHealthPercentStart);
    type.Field("fadeDuration", &Effects::fadeDuration);
    type.Field("minFadeAlpha", &Effects::minFadeAlpha);
    type.Field("maxFadeAlpha", &Effects::maxFadeAlpha);
    type.Field("useHealthBarFollow", &Effects::useHealthBarFollow);
    type.Field("HealthBarAnimator", &Effects::HealthBarAnimator);
    type.Field("warningFollowPlayer", &Effects::warningFollowPlayer);
    type.Field("WarningAnimator", &Effects::WarningAnimator);
    type.Field("useVMagCoreExplosion", &Effects::useVMagCoreExplosion);
    type.Field("segmentedHealth", &Effects::segmentedHealth);
    type.Field("coreExplosionTag", &Effects::coreExplosionTag);
    type.Field("coreExplosionPosition", &Effects::coreExplosionPosition);
    type.Field("coreExplosionOffset", &Effects::coreExplosionOffset);
    type.State("healthPercent", &Effects::healthPercent);
    DescribeEffectsOnCall(type);
    type.Rule(&Effects::Check);
}

void DamageEffects::Check(Problems& problems) const {
    // Only effects that are switched on are checked, so the references of the others may stay
    // empty. The code that runs these effects mostly uses the references without testing them
    // again.
    const auto need = [&](bool switchedOn, bool wired, std::string_view what) {
        if (switchedOn && !wired) problems.push_back(fmt::format("an effect that is switched on needs {}", what));
    };
    need(useVignette, !!DamageVignette, "DamageVignette");
    need(useFillStopper, HealthBarImage && HealthBarFillStoper, "HealthBarImage and HealthBarFillStoper");
    need(useHealthBarFade || useHealthBarFollow, !!HealthBarAnimator, "HealthBarAnimator");
    need(warningFollowPlayer, !!WarningAnimator, "WarningAnimator");
    need(useVMagCoreExplosion, segmentedHealth && coreExplosionPosition, "segmentedHealth and coreExplosionPosition");
}

void DamageEffects::OnStart() {
    PlayerHealth->OnHealthLoss.Subscribe(this, &DamageEffects::HealthLost);
    // The same threshold that a real hit has to pass: with minDamage at 2 or more, the bar keeps
    // its opacity.
    if (useHealthBarFade && minDamage < kStartFadeDamage) Start(FadeHealthBar());
    if (useHealthBarFollow || warningFollowPlayer) {
        // Two opposite corners of the view, ten units in front of the camera. They are taken once,
        // so the player is later compared with the edges as they were at the start.
        leftSidePos = Camera::Main()->ViewportToWorld({0, 0, kPlayPlaneDistance});
        rightSidePos = Camera::Main()->ViewportToWorld({1, 1, kPlayPlaneDistance});
    }
    if (useVMagCoreExplosion) segmentedHealth->OnCoreLoss.Subscribe(this, &DamageEffects::DoVmagCoreExplosion);
    // Stores the normal colours before any effect on call has tinted them.
    PrepareEffectsOnCall();
}

void DamageEffects::OnFrame() {
    if (useFillStopper) PlaceFillStopper();
    if (PlayerHealth) FollowPlayer();
}

void DamageEffects::HealthLost(const HealthArgs& args) {
    // Stored before the threshold test, so that small hits count for the bar's cap too.
    healthPercent = Ratio(args.currentHealth, args.maxHealth);
    // A hit of exactly minDamage shows nothing.
    if (args.healthLost <= minDamage) return;

    // Above 1 for a hit beyond maxDamage, which shakes harder but flashes no brighter.
    const float strength = StrengthOf(args.healthLost);
    // The range 0 to 1 with a current value of 1 reads as full health, so the flash fades back to
    // its full-health colour. Only the opacity depends on the hit.
    if (useVignette) DamageVignette->DoFlash(0, 1, 1, false, Lerp(minVignetteOpacity, maxVignetteOpacity, strength));
    if (const auto game = GameManager::Instance; game && useScreenShake) {
        // With minDamage 5 and maxDamage 25, a hit of 15 has strength 0.5 and shakes by 0.1.
        game->Shake(game->cameraShakeHolder, kShakes, strength * kFullShake, {1, 0}, game->shakeIntensityCurve);
    }
}

void DamageEffects::DoVmagCoreExplosion() {
    if (!coreExplosionPosition) return;
    const auto explosion = PlayEffect(coreExplosionTag, coreExplosionPosition->ToWorld(coreExplosionOffset));
    // Placed in world space first, then attached so that it travels with the machine's part.
    if (explosion) explosion->SetParent(coreExplosionPosition);
}

Routine DamageEffects::FadeHealthBar() {
    auto images = HealthBarAnimator->Owner().GetAllInChildren<Image>();
    for (const auto& spared : {HealthBarFlashImage, HealthGlowImage, GainImage, LossImage}) Remove(images, spared);
    // A higher starting percentage gives a weaker fade. With 4, a maxFadeAlpha of 1 and a
    // minFadeAlpha of 0.2, the ratio is 0.25 and the target 0.8.
    const float target = Lerp(maxFadeAlpha, minFadeAlpha, Ratio(1, fadeHealthPercentStart, 1));

    for (float time = 0;; time += Clock::RealDelta()) {
        for (const auto& image : images) image->SetAlpha(Lerp(1.f, target, Ratio(time, fadeDuration, 1)));
        // Tested after the images are set, so they are written once more at the end of the fade,
        // and once even when fadeDuration is 0.
        if (time >= fadeDuration) break;
        co_await NextFrame();
    }
}

void DamageEffects::PlaceFillStopper() {
    // An empty bar gives the end position and a full one the start. Between -100 at the end and
    // 100 at the start, a fill of 0.75 puts the cap at 50.
    HealthBarFillStoper->SetAnchoredX(Lerp(fillStopEndPos, fillStopStartPos, HealthBarImage->FillAmount()));
    Object& stopper = HealthBarFillStoper->Owner();
    // The share is the one left by the last hit, and 1 before the first. The child is moved far
    // away instead of being switched off.
    if (healthPercent < kStopperHiddenBelow && stopper.ChildCount() > 0) stopper.Child(0).SetLocalPosition(kOutOfView);
}

void DamageEffects::FollowPlayer() {
    // Maps the left edge to 1, the middle to 0 and the right edge to -1. With edges at -8 and 8, a
    // machine at 4 gives 1 - 2 * 0.75 = -0.5.
    const float leftOrRight = 1 - 2 * InverseLerp(leftSidePos.x, rightSidePos.x, PlayerHealth->Position().x);
    if (useHealthBarFollow) HealthBarAnimator->SetFloat("LeftRight", leftOrRight);
    if (warningFollowPlayer) WarningAnimator->SetFloat("LeftRight", leftOrRight);
}

}  // namespace vmag
