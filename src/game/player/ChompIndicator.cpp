/*
 * Presents the charge and the current target, both of which are pushed in from outside.
 * UpdateChompChargeInfo stores the charge and redraws the number, crystals and jaw at once, while
 * UpdateChompTarget only records the target and whether it changed. OnFrame then uses these stored
 * values to move the reticle, fade it and draw the line. The frame work needs both a reticle
 * sprite and a PlayerStats among the parents; the number and crystals don't need the reticle.
 */
#include "game/player/ChompIndicator.h"

#include "engine/animation/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/ChompCrystal.h"
#include "game/player/PlayerStats.h"

namespace vmag {

namespace {

// The line stops this short of both its ends.
constexpr float kLineGap = 0.15f;
constexpr float kDashesPerUnit = 3;

}  // namespace

REGISTER_TYPE(ChompIndicator);

void ChompIndicator::Describe(Type<ChompIndicator>& type) {
    type.Field("countNumbers", &ChompIndicator::countNumbers);
    type.Field("useChompChargeEffects", &ChompIndicator::useChompChargeEffects);
    type.Field("isOnlyFullChargeAnim", &ChompIndicator::isOnlyFullChargeAnim);
    type.Field("crystals", &ChompIndicator::crystals);
    type.Field("chompJawGlow", &ChompIndicator::chompJawGlow);
    type.Field("chompJawGlowAnim", &ChompIndicator::chompJawGlowAnim);
    type.Field("reticleTransform", &ChompIndicator::reticleTransform);
    type.Field("isLerping", &ChompIndicator::isLerping);
    type.Field("lerpSpeed", &ChompIndicator::lerpSpeed);
    type.Field("isUsingLineIndicator", &ChompIndicator::isUsingLineIndicator);
    type.Field("lineIndicator", &ChompIndicator::lineIndicator);
    type.Field("scrollSpeed", &ChompIndicator::scrollSpeed);
    type.Field("isUsingFadeOut", &ChompIndicator::isUsingFadeOut);
    type.Field("fadeOutTime", &ChompIndicator::fadeOutTime);
    type.Operation("SetUsingLine", &ChompIndicator::SetUsingLine);
    type.Operation("UpdateChompTarget", &ChompIndicator::UpdateChompTarget);
    type.Operation("UpdateChompChargeInfo", &ChompIndicator::UpdateChompChargeInfo);
    type.Operation("UpdateBossChompInfo", &ChompIndicator::UpdateBossChompInfo);
}

void ChompIndicator::OnWake() {
    player = Owner().GetInParents<PlayerStats>();
    if (reticleTransform) reticleSprite = reticleTransform->Get<SpriteRenderer>();
    if (!lineIndicator) lineIndicator = Owner().GetInChildren<LineRenderer>();
}

bool ChompIndicator::IsFull() const {
    // The test for a positive maximum keeps a charge of 0 out of 0 from counting as full.
    return player && player->maxChompCharge > 0 && currentChompCharge >= player->maxChompCharge;
}

void ChompIndicator::UpdateChompChargeInfo(float charge) {
    // Stored first, because IsFull, which the crystal and jaw steps call, reads this field and not
    // the argument.
    currentChompCharge = charge;
    DisplayNumber(FloorToInt(charge));
    if (!useChompChargeEffects) return;
    UpdateCrystalCharge(charge);
    UpdateJawGlow();
}

void ChompIndicator::DisplayNumber(int number) {
    // A number with no image leaves the last shown number in place instead of blanking the
    // display.
    if (!HasIndex(countNumbers, number)) return;
    for (int i = 0; i < Count(countNumbers); ++i) countNumbers[i]->SetEnabled(i == number);
}

void ChompIndicator::UpdateCrystalCharge(float charge) {
    // Each crystal stands for one unit of charge. At 2.4 of 4, crystals 0 and 1 are opaque,
    // crystal 2 is shown at opacity 0.4 and crystal 3 is hidden. A full charge shows them all,
    // however many there are.
    for (int i = 0; i < Count(crystals); ++i) {
        ChompCrystal& crystal = *crystals[i];
        // An empty crystal counts as hidden, so that it flashes again when it next fills.
        crystal.SetIsCharged(IsFull() || i < charge);
        crystal.UpdateCrystalOpacity(IsFull() ? 1 : Clamp01(charge - i));
        // At a charge of 2.4, crystals 0 and 1 may flash, since 1 and 2 lie below it, and crystal
        // 2 may not, since 3 doesn't. This runs on each update; the crystal itself stops repeats.
        if (isOnlyFullChargeAnim ? IsFull() : i + 1 < charge) crystal.CrystalCharged();
    }
}

void ChompIndicator::UpdateJawGlow() {
    const bool full = IsFull();
    if (chompJawGlow) chompJawGlow->SetActive(full);
    if (full && !hasPlayedAnim && chompJawGlowAnim) chompJawGlowAnim->Play("ChompJawCharged");
    // Remembers the last state, so the animation plays on reaching full and can play again once
    // the charge has dropped.
    hasPlayedAnim = full;
}

void ChompIndicator::UpdateChompTarget(Ref<Object> target) {
    // A change to or from no target counts too. Fade clears the flag when its timer has run out.
    if (target != previousTarget) hasSwitchedTarget = true;
    previousTarget = target;
}

void ChompIndicator::SetUsingLine(bool used) {
    isUsingLineIndicator = used;
    // Hides the line at once, since OnFrame may return before it reaches the line.
    if (lineIndicator && !used) lineIndicator->visible = false;
}

void ChompIndicator::OnFrame() {
    if (!reticleSprite || !player) return;
    // The reticle moves first, so that the line drawn later in the frame ends at its new position.
    MoveReticle();
    Fade();
    if (lineIndicator) LineIndicator();
    KeepUp();
}

void ChompIndicator::MoveReticle() {
    reticleSprite->visible = static_cast<bool>(previousTarget);
    if (!previousTarget) return;
    // Without lerping the share is 1 and the reticle lands on the target. With a lerpSpeed of 10
    // and a frame of 0.02 seconds, it covers 0.2 of the remaining way.
    const float share = isLerping ? Clock::Delta() * lerpSpeed : 1;
    reticleTransform->SetPosition(Lerp(reticleTransform->Position(), previousTarget->Position(), share));
}

void ChompIndicator::Fade() {
    const bool tooLow = currentChompCharge <= 0 || (player->isOnlyFullChargeChomp && !IsFull());
    // The timer rises while the charge can't be used or a change of target is being faded, and
    // falls again once there is at least one charge. Between 0 and 1 charge it stands still.
    if (tooLow || (hasSwitchedTarget && isUsingFadeOut)) {
        fadeOutTimer += Clock::Delta();
        // Must be tested before the clamp below, after which the timer can't exceed fadeOutTime
        // and the switch would never end.
        if (fadeOutTimer > fadeOutTime) hasSwitchedTarget = false;
    } else if (currentChompCharge >= 1) {
        fadeOutTimer -= Clock::Delta();
    }
    fadeOutTimer = Clamp(fadeOutTimer, 0, fadeOutTime);
    // With a fadeOutTime of 0.3, a timer of 0.1 gives an alpha of about 0.67.
    ChangeAlpha(1 - Ratio(fadeOutTimer, fadeOutTime));
}

void ChompIndicator::ChangeAlpha(float alpha) {
    reticleSprite->SetAlpha(alpha);
    if (isUsingLineIndicator && lineIndicator)
        lineIndicator->SetStartColor(lineIndicator->StartColor().WithAlpha(alpha));
}

void ChompIndicator::LineIndicator() {
    lineIndicator->visible = isUsingLineIndicator && previousTarget;
    if (!lineIndicator->visible) return;

    // The gap points from the player to the reticle, so it is taken off one end and added to the
    // other. Positions 2 units apart give a line of 1.7 units and a texture scale of 5.1.
    const Vec3 gap = Normalized(reticleTransform->Position() - player->Position()) * kLineGap;
    lineIndicator->points = {reticleTransform->Position() - gap, player->Position() + gap};
    const float length = Distance(lineIndicator->points[0], lineIndicator->points[1]);
    currentLineScroll = Repeat(currentLineScroll + Ratio(Clock::Delta() * scrollSpeed, length), 1);

    Material& lineMaterial = lineIndicator->OwnMaterial();
    lineMaterial.textureScale = {kDashesPerUnit * length, 1};
    lineMaterial.textureOffset = {currentLineScroll, 0};
}

void ChompIndicator::KeepUp() {
    reticleTransform->SetRotation(kNoRotation);
}

}  // namespace vmag
