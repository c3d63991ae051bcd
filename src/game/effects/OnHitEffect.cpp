/*
 * Shows a hit by flashing the FlashSprite overlays below the object, or by tinting its meshes if
 * there are none. OnStart picks the way once; Flash starts the effect, and OnFrame wears off only
 * the tint, as the overlays run their own timers.
 */
#include "game/effects/OnHitEffect.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/FlashSprite.h"

namespace vmag {
namespace {

constexpr std::string_view kTint = "_Albedotintcolor";

}  // namespace

REGISTER_TYPE(OnHitEffect);

void OnHitEffect::Describe(Type<OnHitEffect>& type) {
    type.Field("isUsingOnHitEffect", &OnHitEffect::isUsingOnHitEffect);
    type.Field("flashColor", &OnHitEffect::flashColor);
    type.Field("fadeOutDuration", &OnHitEffect::fadeOutDuration);
    type.Operation("Flash", &OnHitEffect::Flash);
}

void OnHitEffect::OnStart() {
    flashSprites = Owner().GetAllInChildren<FlashSprite>();
    if (!flashSprites.empty()) return;
    for (const Ref<MeshRenderer>& mesh : Owner().GetAllInChildren<MeshRenderer>()) {
        Material& material = mesh->OwnMaterial();
        m_meshes.push_back({material, material.GetColor(kTint)});
    }
}

void OnHitEffect::Flash() {
    if (!isUsingOnHitEffect) return;
    if (flashSprites.empty()) SetTintLevel(1);
    for (const Ref<FlashSprite>& overlay : flashSprites) {
        // Comes before SetFlash: if this is what wakes the overlay, its OnWake resets the flash
        // and would undo one already set.
        overlay->Owner().SetActive(true);
        overlay->SetFlash();
    }
}

void OnHitEffect::OnFrame() {
    // With a fade of 0.3 seconds, a frame of 0.03 takes 0.1 off the level, so about ten frames
    // lead back to the rest colour.
    if (currentLerp > 0) SetTintLevel(currentLerp - Ratio(Clock::Delta(), fadeOutDuration, 1));
}

void OnHitEffect::SetTintLevel(float level) {
    currentLerp = level;
    for (const auto& [material, rest] : m_meshes) material->SetColor(kTint, Lerp(rest, flashColor, level));
}

}  // namespace vmag
