/*
 * Shows an attack count on a normal bar and an over-charge bar, and a countdown on a timer bar.
 * Callers push values in through UpdateProgressBar and UpdateTimerBar, and OnFrame animates what
 * must move between those calls. The bars' own fill amounts serve as the animation's state, so the
 * trailing bar needs no separate variable.
 */
#include "game/player/VomitBar.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hud/PopupManager.h"

namespace vmag {

namespace {

// A float, so that the division in ShowOvercharge keeps its fraction. With a share of 0.5, the
// sparks at 0.2 and 0.4 play and the later ones stop.
constexpr float kSparksAcrossBar = 5;

}  // namespace

REGISTER_TYPE(VomitBar);

void VomitBar::Describe(Type<VomitBar>& type) {
    type.Field("progressBar", &VomitBar::progressBar).Required();
    type.Field("progressDepleteEffectBar", &VomitBar::progressDepleteEffectBar).Required();
    type.Field("overChargeProgressBar", &VomitBar::overChargeProgressBar).Required();
    type.Field("timerBar", &VomitBar::timerBar).Required();
    type.Field("swipeIndicator", &VomitBar::swipeIndicator);
    type.Field("useNewIndicator", &VomitBar::useNewIndicator);
    type.Field("overchargeSparks", &VomitBar::overchargeSparks);
    type.Field("maxNormalAttacks", &VomitBar::maxNormalAttacks);
    type.Field("maxChargeAttacks", &VomitBar::maxChargeAttacks);
    type.Field("changeRate", &VomitBar::changeRate);
    type.Operation("UpdateProgressBar", &VomitBar::UpdateProgressBar);
    type.Operation("UpdateTimerBar", &VomitBar::UpdateTimerBar);
    type.Operation("SetSwipeIndicatorVisibility", &VomitBar::SetSwipeIndicatorVisibility);
}

void VomitBar::OnFrame() {
    const float trailing = progressDepleteEffectBar->FillAmount();
    const float overcharge = overChargeProgressBar->FillAmount();
    // Only a trailing bar that is ahead moves. Each frame closes part of the gap: at a rate of 10
    // and a frame of 0.02 s that is a fifth, so 0.4 above shrinks to 0.32.
    if (trailing > overcharge) {
        progressDepleteEffectBar->SetFillAmount(Lerp(trailing, overcharge, changeRate * Clock::Delta()));
    }
    if (timeLeft > 0) {
        timeLeft -= Clock::Delta();
        timerBar->SetFillAmount(timeLeft / maxTime);
    }
}

void VomitBar::UpdateProgressBar(int newValue, bool isDepleting) {
    progressBar->SetFillAmount(Ratio(newValue, maxNormalAttacks, 1));
    const int extra = newValue - maxNormalAttacks;
    if (extra <= 0) {
        ShowOvercharge(0);
    } else if (extra <= maxChargeAttacks) {
        // Must come before ShowOvercharge, which overwrites the fill that the trail is to start
        // from.
        if (isDepleting) progressDepleteEffectBar->SetFillAmount(overChargeProgressBar->FillAmount());
        ShowOvercharge(Ratio(extra, maxChargeAttacks));
    }
    // Shown from a full normal bar on: with a maximum of 10, already at 10, while the over-charge
    // is still 0.
    SetSwipeIndicatorVisibility(extra >= 0);
}

void VomitBar::ShowOvercharge(float share) {
    overChargeProgressBar->SetFillAmount(share);
    for (int i = 0; i < Count(overchargeSparks); ++i) {
        share > (i + 1) / kSparksAcrossBar ? overchargeSparks[i]->Play() : overchargeSparks[i]->Stop();
    }
}

void VomitBar::SetSwipeIndicatorVisibility(bool show) {
    if (!useNewIndicator) {
        if (swipeIndicator) swipeIndicator->color = show ? kWhite : kClear;
        return;
    }
    const auto popups = PopupManager::SharedInstance;
    // UpdateProgressBar asks on each call, so a repeated request ends here. Without a manager the
    // exchange is not reached, and the request is not recorded as shown.
    if (!popups || std::exchange(shownNewIndicator, show) == show) return;
    show ? popups->PerformPopup("DoubleTap") : popups->StopPopup("DoubleTap", false);
}

void VomitBar::UpdateTimerBar(float seconds) {
    maxTime = timeLeft = seconds;
    timerBar->SetFillAmount(1);
}

}  // namespace vmag
