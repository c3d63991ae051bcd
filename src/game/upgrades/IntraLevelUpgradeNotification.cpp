/*
 * Shows the bolts needed for the next upgrade, and tells listeners when a bolt's arrival has been
 * seen. A wave's end starts FadeIn; UpdateUpgradeStatus then lights a slot and hands over to
 * FadeOut, which holds the bar, raises OnBoltCompletedAnimation and fades. Both fades share
 * m_fade, so starting one replaces the other. waitingForAnimation marks an arrival not yet
 * announced and outlives a disable, so that OnEnable can make up for it.
 */
#include "game/upgrades/IntraLevelUpgradeNotification.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGroup.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/waves/W_WaveController.h"

namespace vmag {

REGISTER_TYPE(IntraLevelUpgradeNotification);

void IntraLevelUpgradeNotification::Describe(Type<IntraLevelUpgradeNotification>& type) {
    type.Field("notificationRect", &IntraLevelUpgradeNotification::notificationRect).Required();
    type.Field("notificationGroup", &IntraLevelUpgradeNotification::notificationGroup).Required();
    type.Field("upgradeLevelText", &IntraLevelUpgradeNotification::upgradeLevelText).Required();
    type.Field("sizePerBolt", &IntraLevelUpgradeNotification::sizePerBolt);
    type.Field("initWaitDuration", &IntraLevelUpgradeNotification::initWaitDuration);
    type.Field("fadeDuration", &IntraLevelUpgradeNotification::fadeDuration);
    type.Field("stayDuration", &IntraLevelUpgradeNotification::stayDuration);
    type.Field("UpgradeSlots", &IntraLevelUpgradeNotification::UpgradeSlots);
    type.Field("UpgradeBolts", &IntraLevelUpgradeNotification::UpgradeBolts);
    type.Field("hidingNotification", &IntraLevelUpgradeNotification::hidingNotification);
    type.State("waveAmount", &IntraLevelUpgradeNotification::waveAmount);
    type.Property("FullBolts", &IntraLevelUpgradeNotification::FullBolts);
    type.Rule(&IntraLevelUpgradeNotification::Check);
}

void IntraLevelUpgradeNotification::Check(Problems& problems) const {
    // InitializeNextUpgrade indexes the lights by slot number, so the two lists must match in
    // length.
    if (UpgradeSlots.empty() || UpgradeSlots.size() != UpgradeBolts.size()) {
        problems.push_back("the bar needs slots, and a light for each");
    }
}

void IntraLevelUpgradeNotification::OnEnable() {
    W_WaveController::OnWaveEnd.Subscribe(this, &IntraLevelUpgradeNotification::ShowNotification);
    notificationGroup->alpha = hidingNotification ? 0 : 1;
    if (waitingForAnimation) Announce();
}

void IntraLevelUpgradeNotification::OnDisable() {
    m_fade.Stop();
    W_WaveController::OnWaveEnd.Unsubscribe(this);
}

void IntraLevelUpgradeNotification::InitializeNextUpgrade(int nextUpgradeWave, int currentUpgradeWave,
                                                          int totalUpgrades) {
    // From wave 2 to wave 5 takes 3 bolts. A negative current wave counts as 0, and the result is
    // at least 1.
    waveAmount = std::max(1, nextUpgradeWave - std::max(0, currentUpgradeWave));
    notificationRect->SetWidth(sizePerBolt * static_cast<float>(std::min(waveAmount, Count(UpgradeSlots))));
    // An initial upgrade counts as one more screen: after it and 2 others the label reads Lvl.4.
    const int screensBefore = totalUpgrades + (IntraLevelUpgradeHandler::Instance->DidHaveInitialUpgrade ? 1 : 0);
    upgradeLevelText->text = fmt::format("Lvl.{0}", screensBefore + 1);

    for (int i = 0; i < Count(UpgradeSlots); ++i) {
        UpgradeSlots[i]->Owner().SetActive(i < waveAmount);
        UpgradeBolts.at(i)->Owner().SetActive(false);
    }
}

bool IntraLevelUpgradeNotification::FullBolts() const {
    // Before InitializeNextUpgrade has run, waveAmount is 0, and without the first test no bolts
    // at all would count as full.
    return waveAmount > 0 && IntraLevelUpgradeHandler::Instance->currentBolts >= waveAmount;
}

Vec3 IntraLevelUpgradeNotification::BoltWorldPosition(int slot) const {
    return {XY(AtClamped(UpgradeSlots, slot)->Position()), 0};
}

void IntraLevelUpgradeNotification::ShowNotification() {
    if (!IntraLevelUpgradeHandler::Instance->DropsBolts()) return;
    hidingNotification = waitingForAnimation = false;
    notificationGroup->alpha = 0;
    Restart(m_fade, FadeIn());
}

void IntraLevelUpgradeNotification::HideNotification(bool resetAlpha) {
    // A bar already out of sight starts no stay, and so announces nothing.
    if (notificationGroup->alpha == 0) return;
    if (resetAlpha) notificationGroup->alpha = 1;
    BeginStay();
}

void IntraLevelUpgradeNotification::UpdateUpgradeStatus() {
    // currentBolts has not yet gone up for this bolt, so the first one, at 0, lights slot 0.
    Animator& light = *AtClamped(UpgradeBolts, IntraLevelUpgradeHandler::Instance->currentBolts);
    light.Owner().SetActive(true);
    light.SetTrigger("BoltIn");
    // A quick bolt can beat the fade-in.
    notificationGroup->alpha = 1;
    BeginStay();
}

void IntraLevelUpgradeNotification::BeginStay() {
    hidingNotification = waitingForAnimation = true;
    // The flag is set before this test: when the bar is off no routine starts, and OnEnable
    // announces instead.
    if (IsActiveAndEnabled()) Restart(m_fade, FadeOut());
}

void IntraLevelUpgradeNotification::Announce() {
    // Cleared before the event, so a listener that switches the bar off and on gets no second
    // announcement.
    waitingForAnimation = false;
    OnBoltCompletedAnimation.Raise();
}

Routine IntraLevelUpgradeNotification::FadeIn() {
    co_await RealSeconds(initWaitDuration);
    while (notificationGroup->alpha < 1) {
        notificationGroup->alpha = MoveTowards(notificationGroup->alpha, 1, Ratio(Clock::RealDelta(), fadeDuration, 1));
        co_await NextFrame();
    }
}

Routine IntraLevelUpgradeNotification::FadeOut() {
    co_await Seconds(stayDuration);
    // Comes before the fade, so listeners wait for stayDuration only.
    Announce();
    while (notificationGroup->alpha > 0) {
        notificationGroup->alpha = MoveTowards(notificationGroup->alpha, 0, Ratio(Clock::Delta(), fadeDuration, 1));
        co_await NextFrame();
    }
}

}  // namespace vmag
