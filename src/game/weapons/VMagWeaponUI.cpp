/*
 * Swaps sprites, switches objects on and off and fades a gauge to show a weapon's state. In the
 * super mode SetSuperUIActive opens the gauge, UpdateSuperUI moves its fill and SetSuperUIInactive
 * closes it. currentlyUpdatingSuper tells a fresh start from a repeated one, and both ends share
 * m_fade, so that a new fade takes over from the last. OnStart has to gather the effects before
 * the first activation, or no decoration is set going.
 */
#include "game/weapons/VMagWeaponUI.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGroup.h"
#include "game/effects/SmallMotions.h"
#include "game/hud/SlicedImageManualFill.h"

namespace vmag {
namespace {

float Draw(MinMaxFloat range) {
    // Made on the first call and kept, so all draws come from one random sequence.
    static RandomGenerator random("super gauge");
    return range.LerpValue(random.Fraction());
}

}  // namespace

REGISTER_TYPE(VMagWeaponUI);

void VMagWeaponUI::Describe(Type<VMagWeaponUI>& type) {
    type.Field("WeaponUIBackground", &VMagWeaponUI::WeaponUIBackground);
    type.Field("WeaponTypeImage", &VMagWeaponUI::WeaponTypeImage).Required();
    type.Field("weaponTypeAnimator", &VMagWeaponUI::weaponTypeAnimator);
    type.Field("useLevelNumbers", &VMagWeaponUI::useLevelNumbers);
    type.Field("LevelNumberImages", &VMagWeaponUI::LevelNumberImages);
    type.Field("LevelPipImages", &VMagWeaponUI::LevelPipImages);
    type.Field("useSeperateColors", &VMagWeaponUI::useSeperateColors);
    type.Field("WeaponBackgroundColors", &VMagWeaponUI::WeaponBackgroundColors);
    type.Field("WeaponPipColors", &VMagWeaponUI::WeaponPipColors);
    type.Field("WeaponTypeColors", &VMagWeaponUI::WeaponTypeColors);
    type.Field("WeaponNumberGreen", &VMagWeaponUI::WeaponNumberGreen);
    type.Field("WeaponNumberBlue", &VMagWeaponUI::WeaponNumberBlue);
    type.Field("WeaponNumberRed", &VMagWeaponUI::WeaponNumberRed);
    type.Field("SuperPowerupUI", &VMagWeaponUI::SuperPowerupUI).Required();
    type.Field("SuperPowerupGroup", &VMagWeaponUI::SuperPowerupGroup).Required();
    type.Field("SuperFadeInDuration", &VMagWeaponUI::SuperFadeInDuration);
    type.Field("SuperFadeOutDuration", &VMagWeaponUI::SuperFadeOutDuration);
    type.Field("colorSuperBar", &VMagWeaponUI::colorSuperBar);
    type.Field("SuperColors", &VMagWeaponUI::SuperColors);
    type.Field("useSuperUIEffects", &VMagWeaponUI::useSuperUIEffects);
    type.Field("SuperEffectsHolder", &VMagWeaponUI::SuperEffectsHolder);
    type.Field("minMaxXStartPos", &VMagWeaponUI::minMaxXStartPos);
    type.Field("minMaxMovementSpeed", &VMagWeaponUI::minMaxMovementSpeed);
    type.Field("minMaxRotationSpeed", &VMagWeaponUI::minMaxRotationSpeed);
    type.State("currentlyUpdatingSuper", &VMagWeaponUI::currentlyUpdatingSuper);
}

void VMagWeaponUI::OnStart() {
    // Collected once. Without a holder the list stays empty and the loops over it do nothing.
    if (SuperEffectsHolder) superEffects = SuperEffectsHolder->GetAllInChildren<SuperUIEffect>();
}

void VMagWeaponUI::UpdateWeaponType(int weaponID) {
    // The background list decides which ids are valid, even with separate colours off. Recolor
    // indexes it directly and relies on this check, while AtClamped lets the other lists be
    // shorter.
    if (!HasIndex(WeaponBackgroundColors, weaponID)) return;
    WeaponTypeImage->sprite = AtClamped(WeaponTypeColors, weaponID);
    if (useSeperateColors) Recolor(weaponID);

    WeaponTypeImage->Owner().SetActive(true);
    if (!weaponTypeAnimator) weaponTypeAnimator = WeaponTypeImage->Get<Animator>();
    if (weaponTypeAnimator) weaponTypeAnimator->SetTrigger("Flash");
}

void VMagWeaponUI::Recolor(int weaponID) {
    if (WeaponUIBackground) WeaponUIBackground->sprite = WeaponBackgroundColors[weaponID];
    for (const auto& pip : LevelPipImages) pip->sprite = AtClamped(WeaponPipColors, weaponID);
    const Sprites& numbers = weaponID == 2 ? WeaponNumberRed : weaponID == 1 ? WeaponNumberBlue : WeaponNumberGreen;
    // The shorter list sets the limit: five images with three sprites change only the first three.
    for (int i = 0; i < std::min(Count(LevelNumberImages), Count(numbers)); ++i) {
        LevelNumberImages[i]->sprite = numbers[i];
    }
}

// Level 3 switches number images 0 and 1 off and 2 on, and lights pips 0 to 2. Either list may be
// shorter than the level, since each index is checked.
void VMagWeaponUI::UpdateLevelUI(int currentLevel) {
    for (int i = 0; i < currentLevel; ++i) {
        if (useLevelNumbers && HasIndex(LevelNumberImages, i)) {
            LevelNumberImages[i]->Owner().SetActive(i + 1 == currentLevel);
        }
        if (HasIndex(LevelPipImages, i)) LevelPipImages[i]->Owner().SetActive(true);
    }
}

void VMagWeaponUI::SetSuperUIActive(int weaponID) {
    if (colorSuperBar) SuperPowerupUI->SetImageColor(AtClamped(SuperColors, weaponID));
    // A second call during the super mode recolours the bar and restarts the fade, but must not
    // refill the gauge or throw the effects back to new start positions.
    if (!std::exchange(currentlyUpdatingSuper, true)) {
        SuperPowerupUI->SetImageFill(1, false);
        InitializeSuperEffects();
    }
    Restart(m_fade, FadeSuperUI(SuperFadeInDuration, true));
}

void VMagWeaponUI::UpdateSuperUI(float normalizedDuration) {
    SuperPowerupUI->SetImageFill(normalizedDuration, true);
}

void VMagWeaponUI::SetSuperUIInactive() {
    // Cleared so that the next activation counts as a fresh one. The effects are switched off at
    // once, before the gauge has faded.
    currentlyUpdatingSuper = false;
    SetSuperEffectsActive(false);
    Restart(m_fade, FadeSuperUI(SuperFadeOutDuration, false));
}

void VMagWeaponUI::InitializeSuperEffects() {
    if (!useSuperUIEffects) return;
    for (const auto& effect : superEffects) {
        UiRect::Of(effect->Owner()).SetAnchoredX(Draw(minMaxXStartPos));
        // Drawn in its own statement because C++ leaves the order of arguments open. This way the
        // movement speed comes before the rotation speed in the random sequence.
        const float moveSpeed = Draw(minMaxMovementSpeed);
        effect->SetSpeeds(moveSpeed, Draw(minMaxRotationSpeed));
    }
    SetSuperEffectsActive(true);
}

void VMagWeaponUI::SetSuperEffectsActive(bool isActive) {
    for (const auto& effect : superEffects) effect->isActive = isActive;
}

// Starts from the present alpha, so a fade that cuts off another goes on without a jump. From 0 to
// 1 in one second with steps of 0.25 it passes 0.25, 0.5 and 0.75, and the last line sets exactly
// 1. A duration of 0 skips the loop, and with it the division.
Routine VMagWeaponUI::FadeSuperUI(float duration, bool isActive) {
    const float from = SuperPowerupGroup->alpha;
    const float to = isActive ? 1 : 0;
    for (float elapsed = Clock::Delta(); elapsed < duration; elapsed += Clock::Delta()) {
        SuperPowerupGroup->alpha = Lerp(from, to, elapsed / duration);
        co_await NextFrame();
    }
    SuperPowerupGroup->alpha = to;
}

}  // namespace vmag
