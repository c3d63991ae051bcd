/*
 * Plays the health effects that other code asks for, given either the share of health left or the
 * size of a hit. Most calls set a colour or an opacity straight from that number and keep nothing,
 * so they can be repeated with health going either way. The gradient and the bar flash are
 * routines in real time, each with its own handle, and a new one replaces the one before.
 * PrepareEffectsOnCall has to run first, because the tints blend from the colours and renderers it
 * collects.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/hud/DamageEffects.h"
#include "game/run/Health.h"

namespace vmag {
namespace {

constexpr float kGradientFadeSeconds = 0.1f;
constexpr float kLowHealth = 0.5f;
constexpr float kMachineTintBoost = 1.25f;

// 0 down to half health, and 1 at none.
float Danger(float hp) {
    // The bounds are given from high to low, so the result rises as health falls: 0.25 gives 0.5.
    return InverseLerp(kLowHealth, 0, hp);
}

bool HasFallenTo(float hp, float percent) {
    // Compares a share with a percentage, and reaching the limit counts: 0.3 has fallen to 30.
    return hp <= percent / 100;
}

// The image is taken by value, so the routine holds its own reference across frames.
Routine FadeInRealTime(Ref<Image> image, float from, float to, float seconds) {
    for (float time = 0; time < seconds; time += Clock::RealDelta()) {
        image->SetAlpha(Lerp(from, to, time / seconds));
        co_await NextFrame();
    }
    // Lands exactly on the end value, also when `seconds` is 0.
    image->SetAlpha(to);
}

}  // namespace

void DamageEffects::DamageCrack::Describe(Type<DamageCrack>& type) {
    type.Field("Name", &DamageCrack::Name);
    type.Field("CrackImage", &DamageCrack::CrackImage);
    type.Field("healthPercentStart", &DamageCrack::healthPercentStart);
    type.Field("healthPercentEnd", &DamageCrack::healthPercentEnd);
    type.Field("maxOpacity", &DamageCrack::maxOpacity);
}

void DamageEffects::VmagDamage::Describe(Type<VmagDamage>& type) {
    type.Field("Name", &VmagDamage::Name);
    type.Field("Object", &VmagDamage::Object);
    type.Field("healthPercentStart", &VmagDamage::healthPercentStart);
    type.Field("healthPercentEnd", &VmagDamage::healthPercentEnd);
    type.Field("disableAtEnd", &VmagDamage::disableAtEnd);
    type.State("active", &VmagDamage::active);
}

void DamageEffects::HealthGradientVal::Describe(Type<HealthGradientVal>& type) {
    type.Field("Name", &HealthGradientVal::Name);
    type.Field("color", &HealthGradientVal::color);
    type.Field("healthPercentStart", &HealthGradientVal::healthPercentStart);
    type.Field("fromOpacity", &HealthGradientVal::fromOpacity);
    type.Field("toOpacity", &HealthGradientVal::toOpacity);
    type.State("active", &HealthGradientVal::active);
}

void DamageEffects::DescribeEffectsOnCall(Type<DamageEffects>& type) {
    type.Field("damageCracks", &DamageEffects::damageCracks);
    type.Field("vmagDamages", &DamageEffects::vmagDamages);
    type.Field("healthGradients", &DamageEffects::healthGradients);
    type.Field("HealthGradientImage", &DamageEffects::HealthGradientImage);
    type.Field("gradientDuration", &DamageEffects::gradientDuration);
    type.Field("flashDuration", &DamageEffects::flashDuration);
    type.Field("flashFadeDuration", &DamageEffects::flashFadeDuration);
    type.Field("healthBarFlashColor", &DamageEffects::healthBarFlashColor);
    type.Field("lowHealthColor", &DamageEffects::lowHealthColor);
    type.Field("glowMaxOpacity", &DamageEffects::glowMaxOpacity);
    type.Field("WarningImage", &DamageEffects::WarningImage);
    type.Field("BackgroundRenderer", &DamageEffects::BackgroundRenderer);
    type.Field("useVMColor", &DamageEffects::useVMColor);
    type.Operation("UpdateCracks", &DamageEffects::UpdateCracks);
    type.Operation("UpdateHealthBarColor", &DamageEffects::UpdateHealthBarColor);
    type.Operation("UpdateHealthBarGlow", &DamageEffects::UpdateHealthBarGlow);
    type.Operation("DoHealthWarning", &DamageEffects::DoHealthWarning);
    type.Operation("UpdateBackgroundColor", &DamageEffects::UpdateBackgroundColor);
    type.Operation("DoHealthBarGradient", &DamageEffects::DoHealthBarGradient);
    type.Operation("UpdateVmagDamage", &DamageEffects::UpdateVmagDamage);
    type.Operation("UpdateVmagColor", &DamageEffects::UpdateVmagColor);
    type.Operation("DoHealthBarFlash", &DamageEffects::DoHealthBarFlash);
    type.Operation("DoHealthBarAnimation", &DamageEffects::DoHealthBarAnimation);
}

void DamageEffects::PrepareEffectsOnCall() {
    // The normal colour is kept fully opaque, whatever alpha the image has at the start.
    if (HealthBarImage) m_normalBarColor = HealthBarImage->color.WithAlpha(1);
    if (BackgroundRenderer) m_normalBackgroundColor = BackgroundRenderer->OwnMaterial().color;
    // The renderers are gathered only with useVMColor on; otherwise the list stays empty and
    // UpdateVmagColor has nothing to tint.
    if (useVMColor) m_machineRenderers = PlayerHealth->Owner().GetAllInChildren<Renderer>();
}

void DamageEffects::UpdateCracks(float hp) {
    for (const DamageCrack& crack : damageCracks) {
        // Goes from 0 at the start percentage to 1 at the end percentage. For a crack from 50 to
        // 20, a share of 0.35 gives 0.5, and a maxOpacity of 0.8 makes the alpha 0.4.
        const float spread = InverseLerp(crack.healthPercentStart, crack.healthPercentEnd, hp * 100);
        if (crack.CrackImage) crack.CrackImage->SetAlpha(spread * crack.maxOpacity);
    }
}

void DamageEffects::UpdateHealthBarColor(float hp) {
    if (HealthBarImage) HealthBarImage->color = Lerp(lowHealthColor, m_normalBarColor, hp);
}

void DamageEffects::UpdateHealthBarGlow(float hp) {
    // Runs against health: with glowMaxOpacity at 1, a share of 0.25 gives an alpha of 0.75.
    if (HealthGlowImage) HealthGlowImage->SetAlpha(Lerp(glowMaxOpacity, 0.f, hp));
}

void DamageEffects::DoHealthWarning(float hp) {
    // Fully transparent at half health and above.
    if (WarningImage) WarningImage->color = lowHealthColor.WithAlpha(Danger(hp));
}

void DamageEffects::UpdateBackgroundColor(float hp) {
    if (BackgroundRenderer) BackgroundRenderer->OwnMaterial().color = Lerp(lowHealthColor, m_normalBackgroundColor, hp);
}

void DamageEffects::DoHealthBarGradient(float hp) {
    if (!HealthGradientImage) return;
    for (HealthGradientVal& gradient : healthGradients) {
        // The order matters: the flag is set only once health is low enough, and from then on the
        // entry is skipped, even if health recovers and falls again.
        if (!HasFallenTo(hp, gradient.healthPercentStart) || std::exchange(gradient.active, true)) continue;
        // When one call passes several thresholds, each restart replaces the one before, so the
        // last such entry in the list is shown and the others still count as shown.
        Restart(m_gradient, ShowHealthGradient(gradient));
    }
}

// Takes a copy, so the routine does not depend on the list's element while it waits.
Routine DamageEffects::ShowHealthGradient(HealthGradientVal gradient) {
    HealthGradientImage->color = gradient.color;
    // Each wait finishes before the next step begins. A gradientDuration of 2 gives about 2.2
    // seconds with both fades.
    co_await FadeInRealTime(HealthGradientImage, gradient.fromOpacity, gradient.toOpacity, kGradientFadeSeconds);
    co_await RealSeconds(gradientDuration);
    co_await FadeInRealTime(HealthGradientImage, gradient.toOpacity, 0, kGradientFadeSeconds);
}

void DamageEffects::UpdateVmagDamage(float hp) {
    for (VmagDamage& damage : vmagDamages) {
        // With a start of 50 and an end of 20, the object is on from half health and off again at
        // a fifth. Without disableAtEnd it stays on down to zero.
        const bool ended = damage.disableAtEnd && HasFallenTo(hp, damage.healthPercentEnd);
        // Worked out afresh on each call, so regained health switches the object off again.
        damage.active = HasFallenTo(hp, damage.healthPercentStart) && !ended;
        if (damage.Object) damage.Object->SetActive(damage.active);
    }
}

void DamageEffects::UpdateVmagColor(float hp) {
    // Half health and above gives plain white. At 0.25 with a red lowHealthColor, the blend is (1,
    // 0.5, 0.5) and the boost makes it (1.25, 0.625, 0.625); alpha is then put back to 1.
    const Color tint =
        hp < kLowHealth ? (Lerp(kWhite, lowHealthColor, Danger(hp)) * kMachineTintBoost).WithAlpha(1) : kWhite;
    for (const auto& renderer : m_machineRenderers) {
        if (renderer) renderer->OwnMaterial().SetColor("_Albedotintcolor", tint);
    }
}

void DamageEffects::DoHealthBarFlash(float damage) {
    if (!HealthBarImage || !HealthBarFlashImage || damage <= minDamage) return;
    // A stronger hit moves the flash further from the bar's present colour: with minDamage 0 and
    // maxDamage 20, a hit of 5 goes a quarter of the way.
    Restart(m_barFlash, HealthBarFlash(Lerp(HealthBarImage->color, healthBarFlashColor, StrengthOf(damage))));
}

Routine DamageEffects::HealthBarFlash(Color color) {
    // Copied once, so the flash keeps the length the bar has as it begins.
    HealthBarFlashImage->SetFillAmount(HealthBarImage->FillAmount());
    HealthBarFlashImage->color = color;
    co_await RealSeconds(flashDuration);
    co_await FadeInRealTime(HealthBarFlashImage, color.a, 0, flashFadeDuration);
}

void DamageEffects::DoHealthBarAnimation(float damage) {
    if (!HealthBarAnimator || damage <= minDamage) return;
    // The same amount for each hit that passes the threshold; its size is not handed on. It is set
    // ahead of the trigger so that the animation starts with it.
    HealthBarAnimator->SetFloat("DamageAmount", 1);
    HealthBarAnimator->SetTrigger("BigDamage");
}

}  // namespace vmag
