/*
 * Drives one crystal's sprite, with a flag that lets its charge animation start once per showing;
 * the sprite is used unchecked, hence the Required field.
 */
#include "game/player/ChompCrystal.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace vmag {

REGISTER_TYPE(ChompCrystal);

void ChompCrystal::Describe(Type<ChompCrystal>& type) {
    type.Field("chargedCrystal", &ChompCrystal::chargedCrystal).Required();
    type.Operation("UpdateCrystalOpacity", &ChompCrystal::UpdateCrystalOpacity);
    type.Operation("CrystalCharged", &ChompCrystal::CrystalCharged);
    type.Operation("SetIsCharged", &ChompCrystal::SetIsCharged);
}

float ChompCrystal::CurrentOpacity() const {
    return chargedCrystal->color.a;
}

void ChompCrystal::UpdateCrystalOpacity(float alpha) {
    chargedCrystal->SetAlpha(alpha);
}

void ChompCrystal::CrystalCharged() {
    // The flag is set even when no Animator is found. Callers may therefore call this in each
    // update, and only the first call after a hide plays.
    if (std::exchange(hasAnimated, true)) return;
    if (const auto animator = Get<Animator>()) animator->Play("CrystalCharged");
}

void ChompCrystal::SetIsCharged(bool charged) {
    chargedCrystal->visible = charged;
    if (!charged) hasAnimated = false;
}

}  // namespace vmag
