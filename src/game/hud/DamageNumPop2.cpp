/*
 * Shows a damage number that pops up beside an enemy, shrinks to its resting size, then fades and
 * switches its object off. PopDamage clears what the previous use left, sets up the look and
 * restarts the routine that runs the rest. Critical hits have their own digits, scale, tilt and
 * fade time, and do not rise.
 */
#include "game/hud/DamageNumPop2.h"

#include "engine/render/SpriteRenderer.h"

namespace vmag {
namespace {

constexpr float kHeightAboveHit = 0.5f;
constexpr float kCritNearer = 0.1f;

}  // namespace

REGISTER_TYPE(DamageNumPop2);

void DamageNumPop2::Describe(Type<DamageNumPop2>& type) {
    type.Base<DigitDisplay>();
    type.Field("numberTransform", &DamageNumPop2::numberTransform).Required();
    type.Field("isShowNumber", &DamageNumPop2::isShowNumber);
    type.Field("critNumbers", &DamageNumPop2::critNumbers);
    type.Field("randomPosRange", &DamageNumPop2::randomPosRange);
    type.Field("startScale", &DamageNumPop2::startScale);
    type.Field("shrinkTime", &DamageNumPop2::shrinkTime);
    type.Field("fadeOutTime", &DamageNumPop2::fadeOutTime);
    type.Field("fadeOutDelayTime", &DamageNumPop2::fadeOutDelayTime);
    type.Field("critFadeOutTime", &DamageNumPop2::critFadeOutTime);
    type.Field("moveUpSpeed", &DamageNumPop2::moveUpSpeed);
    type.Field("useCritSprite", &DamageNumPop2::useCritSprite);
    type.Field("critSprite", &DamageNumPop2::critSprite).Required();
    type.Field("critScale", &DamageNumPop2::critScale);
    type.Field("critRotationMax", &DamageNumPop2::critRotationMax);
}

void DamageNumPop2::PopDamage(Ref<Object> enemy, int newAmount, bool isCritDamage) {
    // Comes first, since it undoes the last tilt and offset; only critical hits are tilted again
    // below.
    ResetDisplay();
    targetEnemy = enemy;
    isCrit = isCritDamage;
    numberTransform->SetLocalPosition(
        {RandomAround(randomPosRange.x), RandomAround(randomPosRange.y) + kHeightAboveHit, isCrit ? -kCritNearer : 0});
    numberTransform->SetLocalScale(kOne * startScale * (isCrit ? critScale : 1));
    if (isCrit) numberTransform->SetLocalEuler({0, 0, RandomAround(critRotationMax)});
    if (isShowNumber) DisplayNum(newAmount, isCrit ? critNumbers : numbers);
    critSprite->visible = isCrit && useCritSprite;
    critSprite->SetAlpha(1);
    Restart(m_life, Live());
}

Routine DamageNumPop2::Live() {
    co_await Shrink();
    // A fadeOutTime of 0.5 and a delay of 1 count down from 1.5, so the alpha ratio stays at 1 or
    // more for the first second. Critical hits have no such delay.
    for (float left = isCrit ? critFadeOutTime : fadeOutTime + fadeOutDelayTime; left >= 0; left -= Clock::Delta()) {
        FadeOut(left);
        MoveUp();
        co_await NextFrame();
    }
    Owner().SetActive(false);
}

Routine DamageNumPop2::Shrink() {
    const Vec3 restingScale = kOne * (isCrit ? critScale : 1);
    for (float time = 0; time < shrinkTime; time += Clock::Delta()) {
        // Blends from the present scale, not the starting one, so each step closes part of the
        // remaining gap and the shrinking is faster than linear.
        numberTransform->SetLocalScale(Lerp(numberTransform->LocalScale(), restingScale, time / shrinkTime));
        co_await NextFrame();
    }
}

void DamageNumPop2::FadeOut(float secondsLeft) {
    SetDigitAlpha(Ratio(secondsLeft, isCrit ? critFadeOutTime : fadeOutTime));
    critSprite->SetAlpha(Clamp01(Ratio(secondsLeft, critFadeOutTime)));
}

void DamageNumPop2::MoveUp() {
    const float rise = isCrit ? 0 : moveUpSpeed * Clock::Delta();
    // The rise is summed up separately, so the number climbs relative to an enemy that moves.
    offPosition += kUp * rise;
    // Once the enemy is gone or inactive, the number carries on from where it last was.
    if (targetEnemy && targetEnemy->IsActive()) return SetPosition(targetEnemy->Position() + offPosition);
    Owner().Move(Owner().Up() * rise);
}

void DamageNumPop2::ResetDisplay() {
    HideDigits();
    offPosition = kZero;
    if (numberTransform) numberTransform->SetLocalRotation(kNoRotation);
}

}  // namespace vmag
