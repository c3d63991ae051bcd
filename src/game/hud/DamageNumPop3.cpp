/*
 * Pops a damage number for an enemy hit and, unless the hit is critical, keeps it beside that
 * enemy. PopDamage lays out the digits, starts the animation, scatters the object and notes its
 * distance from the enemy, which FollowEnemy then restores on each frame. Disabling drops the
 * enemy and undoes the shift and the tilt, so that a pooled object starts its next pop level.
 */
#include "game/hud/DamageNumPop3.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "packages/sound/SoundCue.h"

namespace vmag {
namespace {

constexpr float kCritMarkOffset = 0.135f;
constexpr float kCritNearer = 0.1f;

}  // namespace

REGISTER_TYPE(DamageNumPop3);

void DamageNumPop3::Describe(Type<DamageNumPop3>& type) {
    type.Base<DigitDisplay>();
    type.Field("numbersTransform", &DamageNumPop3::numbersTransform).Required();
    type.Field("animator", &DamageNumPop3::animator).Required();
    type.Field("numberOff", &DamageNumPop3::numberOff);
    type.Field("critNumbers", &DamageNumPop3::critNumbers);
    type.Field("randomPosRange", &DamageNumPop3::randomPosRange);
    type.Field("critSprite", &DamageNumPop3::critSprite).Required();
    type.Field("critRotationMax", &DamageNumPop3::critRotationMax);
    type.Field("headShotIcon", &DamageNumPop3::headShotIcon).Required();
    type.Field("useHeadshotSound", &DamageNumPop3::useHeadshotSound);
    type.Field("headshotSound", &DamageNumPop3::headshotSound);
}

void DamageNumPop3::PopDamage(Ref<Object> enemy, int newAmount, bool isCritDamage, bool isHeadshot) {
    // Read once, before the first shift. Read later, the places would already hold a shift and the
    // row would creep to the right.
    if (startPos.empty()) {
        for (const auto& slot : spriteRenders) startPos.push_back(slot->Owner().LocalPosition());
    }
    ShiftRow(DigitCount(newAmount) - 1);
    DisplayNum(newAmount, isCritDamage ? critNumbers : numbers);
    animator->SetBool("IsCrit", isCritDamage);
    animator->SetTrigger("PopDamage");

    // A critical headshot keeps the critical digits and the animator's flag, but goes without the
    // mark, the tilt and the step nearer.
    const bool marked = isCritDamage && !isHeadshot;
    const Vec3 scatter{RandomAround(randomPosRange.x), RandomAround(randomPosRange.y), marked ? -kCritNearer : 0};
    Owner().Move(Owner().Rotation() * scatter);
    targetEnemy = isCritDamage ? nullptr : enemy;
    // Measured after the scatter, or the first FollowEnemy would pull the number back to where it
    // was before it.
    if (targetEnemy) offPosition = Position() - targetEnemy->Position();

    numbersTransform->SetLocalEuler({0, 0, marked ? RandomAround(critRotationMax) : 0});
    critSprite->visible = marked;
    headShotIcon->SetActive(isHeadshot);
    if (isHeadshot && useHeadshotSound) PlaySound(headshotSound, Position());
}

void DamageNumPop3::ShiftRow(int extraDigits) {
    // Digits grow leftwards from the last slot, and the row moves right to make up for it: at a
    // numberOff of 0.1, 250 has two further digits and shifts by 0.2.
    const float shift = extraDigits * numberOff;
    critSprite->Owner().SetLocalPosition(kRight * (shift + kCritMarkOffset));
    for (int slot = 0; slot < Count(startPos); ++slot) {
        spriteRenders[slot]->Owner().SetLocalPosition(startPos[slot] + kRight * shift);
    }
}

void DamageNumPop3::FollowEnemy() {
    // A dead enemy may be back from its pool, somewhere else, before the number has faded.
    if (targetEnemy && !targetEnemy->IsActive()) targetEnemy = nullptr;
    if (targetEnemy) SetPosition(targetEnemy->Position() + offPosition);
}

// The next to use the object may be the other kind of number.
void DamageNumPop3::OnDisable() {
    targetEnemy = nullptr;
    if (!numbersTransform) return;
    // Before the first pop startPos is empty, and this places just the critical mark.
    ShiftRow(0);
    numbersTransform->SetLocalRotation(kNoRotation);
    headShotIcon->SetActive(false);
}

}  // namespace vmag
