/*
 * Takes the hits on one part of a boss, passes them to the boss's health and changes the part's
 * look as its own damage adds up. Both kinds of hit go through Absorb, which forwards the damage
 * first and then compares the part's running total with two shares of the boss's maximum health.
 * Crossing the second share also switches off the part's working objects and raises onDestroyed.
 * Repair undoes both stages when the boss begins a life.
 */
#include "game/bosses/BossHitBox.h"

#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/EnemyBoss.h"
#include "game/effects/FlashSprite.h"
#include "game/enemies/Combat.h"
#include "game/hud/DamageNumPop2.h"
#include "game/run/Health.h"

namespace vmag {

REGISTER_TYPE(BossHitBox);

void BossHitBox::Describe(Type<BossHitBox>& type) {
    type.Field("theBoss", &BossHitBox::theBoss);
    type.Field("spriteRenderer", &BossHitBox::spriteRenderer);
    type.Field("flashSpriteEffect", &BossHitBox::flashSpriteEffect);
    type.Field("outline", &BossHitBox::outline);
    type.Field("damageThresholdScale", &BossHitBox::damageThresholdScale);
    type.Field("destroyThresholdScale", &BossHitBox::destroyThresholdScale);
    type.Field("damagedPartSprite", &BossHitBox::damagedPartSprite);
    type.Field("destroyPartSprite", &BossHitBox::destroyPartSprite);
    type.Field("destroyParticleEffect", &BossHitBox::destroyParticleEffect);
    type.Field("isInvalidAfterDestroy", &BossHitBox::isInvalidAfterDestroy);
    type.Field("damagedObjects", &BossHitBox::damagedObjects);
    type.Field("workingObjects", &BossHitBox::workingObjects);
    type.Field("onDestroyed", &BossHitBox::onDestroyed);
    type.State("hasDamaged", &BossHitBox::hasDamaged);
    type.State("hasDestroy", &BossHitBox::hasDestroy);
    type.Operation("SetOutlineActive", &BossHitBox::SetOutlineActive);
    type.Operation("GetIsDestroyed", &BossHitBox::GetIsDestroyed);
}

void BossHitBox::OnWake() {
    if (!theBoss) theBoss = Owner().GetInParents<EnemyBoss>();
    if (!spriteRenderer) spriteRenderer = Owner().GetInChildren<SpriteRenderer>();
    if (!flashSpriteEffect) flashSpriteEffect = Owner().GetInChildren<FlashSprite>();
    // The starting look must be remembered before any damage replaces it, because Repair has
    // nothing else to put back.
    if (spriteRenderer) m_wholeSprite = spriteRenderer->sprite;
}

void BossHitBox::OnFrame() {
    if (laserDamageTimer > 0) laserDamageTimer -= Clock::Delta();
}

void BossHitBox::TakeDamage(int damageAmount, bool isChomp, bool isCrit) {
    if (theBoss->IsDying()) return;
    Absorb(damageAmount, isChomp);
    if (const Ref<Object> number = SpawnEffect(kDamageNumberTag, Position())) {
        number->Get<DamageNumPop2>()->PopDamage(Owner(), damageAmount, isCrit);
    }
}

void BossHitBox::TakeDamage(int damageAmount, float tickTime, float minDamageScale, float maxDamageScale,
                            float maxTime) {
    if (theBoss->IsDying()) return;
    Absorb(BeamDamage(laserDamageTimer, damageAmount, tickTime, minDamageScale, maxDamageScale, maxTime), false);
}

void BossHitBox::Absorb(int amount, bool isChomp) {
    theBoss->TakeDamage(amount, isChomp);
    if (flashSpriteEffect) flashSpriteEffect->SetFlash();
    if (hasDamaged && hasDestroy) return;

    // The part counts the full amount, even where the boss has cut a quick repeat shot down. Both
    // tests are strict: with a maximum of 1000 and shares of 0.2 and 0.4, a total of 200 changes
    // nothing, 201 damages the part and 401 destroys it. One hit of 500 passes both stages in this
    // call, so the effect is spawned twice.
    accumulatedDamage += amount;
    const int bossMaximum = theBoss->bossHealth->maxHealth;
    if (!hasDamaged && accumulatedDamage > damageThresholdScale * bossMaximum) {
        hasDamaged = true;
        Show(damagedPartSprite);
        SetAllActive(damagedObjects, true);
        SpawnEffect(destroyParticleEffect, Position());
    }
    if (!hasDestroy && destroyPartSprite && accumulatedDamage > destroyThresholdScale * bossMaximum) {
        hasDestroy = true;
        Show(destroyPartSprite);
        SetWorking(false);
        SpawnEffect(destroyParticleEffect, Position());
        onDestroyed.Raise();
    }
}

void BossHitBox::Repair() {
    if (hasDamaged || hasDestroy) Show(m_wholeSprite);
    // Working objects are switched on only after a destruction, so ones that were laid out
    // inactive are not woken at the first life. The flags decide this and the look above, so they
    // are cleared afterwards.
    if (hasDestroy) SetWorking(true);
    SetAllActive(damagedObjects, false);
    hasDamaged = hasDestroy = false;
    accumulatedDamage = 0;
}

void BossHitBox::Show(Ref<Sprite> look) {
    if (look && spriteRenderer) spriteRenderer->sprite = look;
}

void BossHitBox::SetWorking(bool working) {
    SetAllActive(workingObjects, working);
    if (!isInvalidAfterDestroy) return;
    for (const Ref<Collider>& collider : Owner().GetAll<Collider>()) collider->SetEnabled(working);
}

void BossHitBox::SetOutlineActive(bool value) {
    if (outline) outline->visible = value;
}

}  // namespace vmag
