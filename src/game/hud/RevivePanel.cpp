/*
 * Runs the offer to revive, from the moment the object is enabled until the player is revived or
 * the run ends. OnEnable fills in missing references, sets the coin button and starts Countdown. A
 * revive hands over to the death sequence, while running out of time goes through
 * DisableRevivePanel to the game over panel. Both ways out deactivate this object, and CanRevive
 * refuses from then on.
 */
#include "game/hud/RevivePanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/debug/StatsRecorder.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/ShadowedText.h"
#include "game/loot/CurrencyControl.h"
#include "game/player/PlayerDeathSequence.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

// Added before the timer starts, so with a ReviveTime of 6 the offer lasts about 6.25 real
// seconds.
constexpr float kOpeningSeconds = 0.25f;

bool CanPay() {
    return CurrencyControl::Instance()->HasEnoughCoins(RevivePanel::kPrice);
}

}  // namespace

REGISTER_TYPE(RevivePanel);

void RevivePanel::Describe(Type<RevivePanel>& type) {
    type.Field("deathSequence", &RevivePanel::deathSequence);
    type.Field("gameOverPanel", &RevivePanel::gameOverPanel).Required();
    type.Field("reviveExitButton", &RevivePanel::reviveExitButton).Required();
    type.Field("reviveCoinsButton", &RevivePanel::reviveCoinsButton);
    type.Field("ReviveTime", &RevivePanel::ReviveTime);
    type.Field("ExitButtonEnableTime", &RevivePanel::ExitButtonEnableTime);
    type.Field("ReviveTimerImage", &RevivePanel::ReviveTimerImage).Required();
    type.Field("ReviveTimerText", &RevivePanel::ReviveTimerText).Required();
    type.Field("ReviveTimerShadowText", &RevivePanel::ReviveTimerShadowText);
    type.Field("PlayerDefeatedByText", &RevivePanel::PlayerDefeatedByText);
    type.Field("PlayerDefeatedByShadowText", &RevivePanel::PlayerDefeatedByShadowText);
    type.Field("timerBeepClip", &RevivePanel::timerBeepClip);
    type.Field("audioSource", &RevivePanel::audioSource);
    type.Operation("DoRevivePlayerCoins", &RevivePanel::DoRevivePlayerCoins);
    type.Operation("DoRevivePlayer", &RevivePanel::DoRevivePlayer);
    type.Operation("DisableRevivePanel", &RevivePanel::DisableRevivePanel);
    type.Operation("UpdateTimerText", &RevivePanel::UpdateTimerText);
    type.Operation("PlayAudio", &RevivePanel::PlayAudio);
    type.Operation("SetDefeatedByText", &RevivePanel::SetDefeatedByText);
    type.Rule(&RevivePanel::Check);
}

void RevivePanel::Check(Problems& problems) const {
    if (Owner().IsActiveSelf()) problems.push_back("must start inactive, or its countdown ends the run");
}

void RevivePanel::OnEnable() {
    if (!deathSequence) deathSequence = Find<PlayerDeathSequence>();
    if (!audioSource) audioSource = Get<AudioSource>();
    // Must follow the search for deathSequence, which CanRevive needs. It is set once per
    // activation, so DoRevivePlayerCoins checks the coins again.
    if (reviveCoinsButton) reviveCoinsButton->interactable = CanRevive() && CanPay();
    Start(Countdown());
}

Routine RevivePanel::Countdown() {
    reviveExitButton->interactable = false;
    UpdateTimerText(ReviveTime);
    co_await RealSeconds(kOpeningSeconds);

    // The next number to show, always one below the one on display. From 6 it starts at 5, and
    // once the timer drops under 5 the text becomes "5" with one beep and this becomes 4.
    int nextToAnnounce = ReviveTime - 1;
    for (float timer = ReviveTime; timer > 0;) {
        timer -= Clock::RealDelta();
        // Empties once per second: with 5 as the next number, a timer falling from 6 to 5 takes
        // the fill from 1 to 0.
        ReviveTimerImage->SetFillAmount(timer - nextToAnnounce);
        if (timer < nextToAnnounce) {
            UpdateTimerText(nextToAnnounce--);
            if (audioSource) audioSource->PlayOneShot(timerBeepClip);
        }
        // ExitButtonEnableTime counts from the start of the timer, not from its end: with 6 and 2,
        // the button unlocks once the timer is below 4.
        if (timer < ReviveTime - ExitButtonEnableTime) reviveExitButton->interactable = true;
        co_await EndOfFrame();
    }
    DisableRevivePanel();
}

void RevivePanel::UpdateTimerText(int to) {
    SetShadowedText(ReviveTimerText, ReviveTimerShadowText, std::to_string(to));
}

void RevivePanel::DoRevivePlayerCoins() {
    // Checked before paying, so that no coins are taken for a revive that DoRevivePlayer would
    // refuse.
    if (!CanRevive() || !CanPay()) return;
    CurrencyControl::Instance()->RemoveCoins(kPrice);
    DoRevivePlayer();
}

// Revives without charging; the price is taken only in DoRevivePlayerCoins.
void RevivePanel::DoRevivePlayer() {
    if (!CanRevive()) return;
    deathSequence->RevivePlayer();
    Owner().SetActive(false);
}

void RevivePanel::DisableRevivePanel() {
    if (GameManager::Instance) GameManager::Instance->StopFirebaseStatRecording();
    StatsRecorder::StopInScene();
    // The game over panel is activated before Initialize is called on it, and this panel is hidden
    // last.
    gameOverPanel->Owner().SetActive(true);
    gameOverPanel->Initialize(false, 0, true);
    Owner().SetActive(false);
}

void RevivePanel::PlayAudio() {
    if (audioSource) audioSource->Play();
}

void RevivePanel::SetDefeatedByText(const std::string& baseString) {
    // The wording comes from the game over panel, so a change to the sentence belongs there.
    SetShadowedText(PlayerDefeatedByText, PlayerDefeatedByShadowText, gameOverPanel->DefeatedByLine(baseString));
}

}  // namespace vmag
