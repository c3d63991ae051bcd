/*
 * Teaches steering, gathering charge and chomping, and saves each lesson once it is done. The
 * steering lesson runs in its own routine while the game goes on. The other two, set off by a
 * dropped pickup and by the watch in OnFrame, share one freeze state, so they can't overlap.
 * BeginFreeze claims that state, StopTime halts the clock, and EndFreeze undoes both. A lesson cut
 * off by the card screen or the end of the run isn't saved as done.
 */
#include "game/onboarding/ControlOnboarding.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/hud/PausePanel.h"
#include "game/loot/ChompChargePickup.h"
#include "game/onboarding/ChompOnboardingAnim.h"
#include "game/player/ChompInputController.h"
#include "game/player/PlayerStats.h"
#include "game/run/AppFocusHandler.h"
#include "game/run/GameManager.h"
#include "game/run/TimeManager.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr std::string_view kControlKey = "tutorialCompleted";
constexpr std::string_view kChargeKey = "TutorialChargePickupComplete";
constexpr std::string_view kChompKey = "TutorialChompComplete";
// The name of both the object layer that lets touches through and the sorting layer above the veil.
constexpr std::string_view kLayer = "Onboarding";

constexpr float kChargeRampSeconds = 0.2f;
constexpr float kPulseSeconds = 0.35f;
// A stroke goes one way, up or down, so six make three full pulses in 6 × 0.35 = 2.1 seconds. An
// even number brings the pieces back to rest.
constexpr int kPulseStrokes = 6;
constexpr float kPulseReach = 0.25f;
// A player who has not gathered a full charge by the ninth wave is given one.
constexpr int kFreeChargeWave = 8;

// A component anywhere on the machine.
template <class T>
Ref<T> OnPlayer() {
    return PlayerStats::Instance ? PlayerStats::Instance->Owner().Root().GetInChildren<T>() : nullptr;
}

void AllowChomp(bool allowed) {
    if (const auto input = OnPlayer<ChompInputController>()) input->disableChompInput = !allowed;
}

void SetChompCueRealTime(bool realTime) {
    const auto player = PlayerStats::Instance;
    if (player && player->chompReadyAnimator) player->chompReadyAnimator->realTime = realTime;
}

// Also ends whatever ramp was running.
void RampTimeTo(float scale, float seconds) {
    const auto time = TimeManager::Instance;
    // Without an active manager nothing can run a ramp, so the scale is set at once and the
    // seconds are ignored.
    if (time && time->Owner().IsActive()) return time->SetWantedTimeScale(scale, seconds);
    TimeManager::SetScaleAndStep(scale);
}

bool IsRunOver() {
    const auto game = GameManager::Instance;
    const auto waves = W_WaveController::Instance;
    return (game && game->isGameOver) || (waves && waves->inEndGameRoutine);
}

bool IsCardScreenUp() {
    const auto game = GameManager::Instance;
    return game && game->upgradePanel && game->upgradePanel->IsActive();
}

// Whether the game is running freely, with nothing else in charge of the time scale.
bool CanFreeze() {
    const bool paused = PausePanel::Instance && PausePanel::Instance->IsOpen;
    const bool chomping = PlayerStats::Instance && PlayerStats::Instance->IsChomping();
    return Clock::Scale() > 0 && !paused && !chomping && !IsCardScreenUp() && !IsRunOver();
}

}  // namespace

REGISTER_TYPE(ControlOnboarding);

void ControlOnboarding::Describe(Type<ControlOnboarding>& type) {
    using Self = ControlOnboarding;
    type.Field("m_controlTutorialCanvas", &Self::m_controlTutorialCanvas).Required();
    type.Field("m_chargePickupTutorialCanvas", &Self::m_chargePickupTutorialCanvas).Required();
    type.Field("m_chompTutorialCanvas", &Self::m_chompTutorialCanvas).Required();
    type.Field("m_chargePickupText", &Self::m_chargePickupText).Required();
    type.Field("m_chargeProgressText", &Self::m_chargeProgressText).Required();
    type.Field("onChargeProgress", &Self::onChargeProgress);
    type.Field("minDistance", &Self::minDistance);
    type.Field("fallbackTimer", &Self::fallbackTimer);
    type.State("m_controlTutorialCompleted", &Self::m_controlTutorialCompleted);
    type.State("m_chargePickupTutorialCompleted", &Self::m_chargePickupTutorialCompleted);
    type.State("m_chompTutorialCompleted", &Self::m_chompTutorialCompleted);
    type.State("freeze", &Self::m_freeze);
    type.Operation("FinishTutorials", &Self::FinishTutorials);
    type.Operation("FinishControlTutorial", &Self::FinishControlTutorial);
    type.Operation("FinishChargePickupTutorial", &Self::FinishChargePickupTutorial);
    type.Operation("FinishChompTutorial", &Self::FinishChompTutorial);
    type.Operation("ForceDisableChompTutorial", &Self::ForceDisableChompTutorial);
    type.Rule(&Self::Check);
}

void ControlOnboarding::Check(Problems& problems) const {
    for (const auto& canvas : {m_controlTutorialCanvas, m_chargePickupTutorialCanvas, m_chompTutorialCanvas}) {
        if (canvas && (canvas->layer != kLayer || canvas->IsActiveSelf())) {
            problems.push_back(fmt::format("{} must start inactive, on the object layer {}", canvas->name, kLayer));
        }
    }
}

void ControlOnboarding::OnWake() {
    m_controlTutorialCompleted = Preferences::GetInt(kControlKey) == 1;
    m_chargePickupTutorialCompleted = Preferences::GetInt(kChargeKey) == 1;
    m_chompTutorialCompleted = Preferences::GetInt(kChompKey) == 1;
    // Returns before Instance is set, so FinishTutorials then finds no live component and just
    // writes the preferences.
    if (m_controlTutorialCompleted && m_chargePickupTutorialCompleted && m_chompTutorialCompleted) {
        return Owner().SetActive(false);
    }
    Instance = this;
}

void ControlOnboarding::OnStart() {
    ChompChargePickup::OnDrop.Subscribe(this, &ControlOnboarding::ChompChargePickupOnDrop);
    if (!m_controlTutorialCompleted) m_controlRoutine = Start(ControlTutorial());
    // Chomping stays locked until ChompTutorial opens it or this component is disabled.
    if (!m_chompTutorialCompleted) AllowChomp(false);
}

void ControlOnboarding::OnFrame() {
    // While a freeze is claimed, even one still waiting to stop the clock, the watch for the chomp
    // lesson rests.
    if (m_freeze != Freeze::None) return AbandonFreezeIfOvertaken();
    if (!m_chompTutorialCompleted) WatchForChomp();
}

void ControlOnboarding::OnDisable() {
    ChompChargePickup::OnDrop.Unsubscribe(this);
    EndFreeze();
    // Must follow EndFreeze, which locks chomping again when its lesson isn't done.
    AllowChomp(true);
    // EndFreeze keeps this entry while the steering lesson is running, so it is removed here as
    // well.
    AppFocusHandler::RemoveFromOpen(this);
}

void ControlOnboarding::FinishTutorials() {
    // The local reference is needed because FinishChompTutorial clears Instance. That call comes
    // last, as it also switches the object off.
    if (const auto live = Instance) {
        live->FinishControlTutorial();
        live->FinishChargePickupTutorial();
        live->FinishChompTutorial();
    }
    for (const auto key : {kControlKey, kChargeKey, kChompKey}) Preferences::SetInt(key, 1);
}

Routine ControlOnboarding::ControlTutorial() {
    AppFocusHandler::AddToOpen(this, true, true);
    co_await Seconds(0.5f);
    m_controlTutorialCanvas->SetActive(true);
    co_await Seconds(1);
    // The field itself is the countdown and is used up here. A starting value of 0 or less ends
    // the lesson without waiting for a drag.
    for (; fallbackTimer > 0 && !HasDragged(); fallbackTimer -= Clock::Delta()) co_await NextFrame();
    FinishControlTutorial();
}

bool ControlOnboarding::HasDragged() const {
    // A drag over the pause panel steers nothing.
    return Clock::Scale() > 0 && std::ranges::any_of(Input::Touches(), [this](const Touch& touch) {
               return touch.phase == TouchPhase::Moved && Distance(touch.position, touch.startPosition) >= minDistance;
           });
}

void ControlOnboarding::FinishControlTutorial() {
    // FinishTutorials can come here while the routine is still waiting; left running, it would
    // open the canvas after the lesson was done.
    m_controlRoutine.Stop();
    AppFocusHandler::RemoveFromOpen(this);
    m_controlTutorialCompleted = true;
    m_controlTutorialCanvas->SetActive(false);
    Preferences::SetInt(kControlKey, 1);
}

void ControlOnboarding::ChompChargePickupOnDrop(Ref<ChompChargePickup> pickup) {
    if (m_chargePickupTutorialCompleted || m_freeze == Freeze::Chomp) return;
    // Pieces that drop while the charge lesson waits join the same list and are pulsed together.
    // The check keeps one object from being listed, and so highlighted, twice.
    if (!Contains(pickups, &pickup->Owner())) pickups.emplace_back(&pickup->Owner());
    if (m_freeze == Freeze::None) BeginFreeze(Freeze::Charge, ChargeTutorial());
}

Routine ControlOnboarding::ChargeTutorial() {
    // The kill's other pieces drop and scatter meanwhile.
    co_await Seconds(0.35f);
    while (!CanFreeze()) co_await NextFrame();

    StopTime(kChargeRampSeconds);
    m_chargePickupText->SetEnabled(true);
    m_chargeProgressText->SetEnabled(false);
    m_chargePickupTutorialCanvas->SetActive(true);
    // From here on the waits count real time, since game time stands still once the scale reaches
    // 0.
    co_await RealSeconds(0.25f);
    co_await PulsePieces();
    co_await ShowChargeProgress();
    FinishChargePickupTutorial();
}

Routine ControlOnboarding::PulsePieces() {
    for (const auto& piece : pickups) {
        // Pieces that have gone or been switched off since they dropped are passed over. If none
        // is left, the lesson moves straight on to the charge display.
        if (!piece || !piece->IsActive()) continue;
        Highlight(*piece);
        // LiftPieces works from this stored position and scale, not from the current ones, so the
        // offsets don't add up from frame to frame.
        m_pulsing.push_back({piece, piece->Position(), piece->LocalScale()});
    }
    if (m_pulsing.empty()) co_return;

    SetParticlesRealTime(true);
    for (float time = 0; time < kPulseStrokes * kPulseSeconds; time += Clock::RealDelta()) {
        // Half a stroke in, at 0.175 seconds, the height is 0.25 × 0.5 = 0.125; it peaks at 0.25
        // after 0.35 seconds and is back to 0 after 0.7.
        LiftPieces(kPulseReach * SmoothStep(0, 1, PingPong(time / kPulseSeconds, 1)));
        co_await NextFrame();
    }
    ClearHighlights();
}

void ControlOnboarding::LiftPieces(float height) {
    for (const PulsingPiece& piece : m_pulsing) {
        if (!piece.object || !piece.object->IsActive()) continue;
        // The height serves as growth and as distance: 0.25 makes a piece 1.25 times its size and
        // lifts it by 0.25.
        piece.object->SetLocalScale(piece.scale * (1 + height));
        piece.object->SetPosition(piece.position + kUp * height);
    }
}

void ControlOnboarding::SetParticlesRealTime(bool realTime) {
    for (const auto& particles : Owner().GetAllInChildren<ParticleSystem>()) particles->realTime = realTime;
}

Routine ControlOnboarding::ShowChargeProgress() {
    m_chargePickupText->SetEnabled(false);
    onChargeProgress.Raise();
    co_await RealSeconds(0.2f);
    m_chargeProgressText->SetEnabled(true);
    if (PlayerStats::Instance) Highlight(PlayerStats::Instance->Owner().Root());
    co_await RealSeconds(0.4f);

    const auto crystals = OnPlayer<ChompOnboardingAnim>();
    // Sets inProgress before it returns, so the wait below lasts as long as the show. If the
    // show's object is inactive it doesn't start, and the lesson goes on at once.
    if (crystals) crystals->LoopChompCrystalAnims();
    while (crystals && crystals->inProgress) co_await NextFrame();
}

void ControlOnboarding::FinishChargePickupTutorial() {
    m_chargePickupTutorialCompleted = true;
    Preferences::SetInt(kChargeKey, 1);
    // FinishTutorials may call this during a chomp freeze, which must not be ended from here.
    if (m_freeze == Freeze::Charge) EndFreeze();
}

void ControlOnboarding::WatchForChomp() {
    const auto player = PlayerStats::Instance;
    const auto waves = W_WaveController::Instance;
    if (!player || !waves || !CanFreeze()) return;
    if (player->IsPlayerChompAvailable()) {
        // An available chomp before the intro is over starts nothing; the watch asks again next
        // frame.
        if (waves->HasCompletedIntroNoDelay()) BeginFreeze(Freeze::Chomp, ChompTutorial());
    } else if (waves->CurrentWaveID == kFreeChargeWave && !player->AtMaxChompCharge()) {
        // Filling the charge doesn't start the lesson. That happens in a later frame, once a chomp
        // is available.
        player->MaxOutChompCharge();
    }
}

Routine ControlOnboarding::ChompTutorial() {
    const auto player = PlayerStats::Instance;
    // The lesson is completed by a real chomp, so the input has to be open during the freeze.
    // EndFreeze locks it again if none came.
    AllowChomp(true);
    SetChompCueRealTime(true);
    StopTime(0);
    m_chompTutorialCanvas->SetActive(true);
    Highlight(player->Owner().Root());

    while (player->IsPlayerChompAvailable()) co_await NextFrame();
    if (player->IsChomping()) {
        FinishChompTutorial();
    } else {
        // The last target went in the frame of the freeze, so the lesson waits for another.
        EndFreeze();
    }
}

void ControlOnboarding::FinishChompTutorial() {
    // Set before the object is switched off, because EndFreeze reads it to decide whether chomping
    // stays open.
    m_chompTutorialCompleted = true;
    Preferences::SetInt(kChompKey, 1);
    Instance = nullptr;
    // Leads to OnDisable, which ends the freeze and starts the clock again.
    Owner().SetActive(false);
}

void ControlOnboarding::BeginFreeze(Freeze freeze, Routine routine) {
    // Claimed before the clock stops, as the charge lesson may wait a while for its moment; until
    // then this keeps a second freeze from starting.
    m_freeze = freeze;
    if (PausePanel::Instance) PausePanel::Instance->FlagPauseDisabled(true);
    Restart(m_freezeRoutine, std::move(routine));
}

void ControlOnboarding::StopTime(float rampSeconds) {
    // Tells EndFreeze that the clock is this lesson's to restart.
    m_stoppedTime = true;
    AppFocusHandler::AddToOpen(this, true, true);
    RampTimeTo(0, rampSeconds);
}

// An abandoned tutorial is not done: it starts over at its next chance.
void ControlOnboarding::AbandonFreezeIfOvertaken() {
    // The flag for the stopped clock is left as it is here, so EndFreeze restarts the clock if the
    // lesson had halted it.
    if (IsRunOver()) return EndFreeze();
    // Before the clock is stopped, a card screen just prolongs the wait in ChargeTutorial, since
    // CanFreeze refuses while it is up.
    if (!m_stoppedTime || !IsCardScreenUp()) return;
    // The card screen starts the clock again by itself.
    m_stoppedTime = false;
    EndFreeze();
}

// Every ending of a freeze comes through here, and gives back all that the freeze took.
void ControlOnboarding::EndFreeze() {
    // Cleared before anything is undone, so a second call, such as OnDisable's after a finished
    // lesson, returns at once.
    const Freeze ended = std::exchange(m_freeze, Freeze::None);
    if (ended == Freeze::None) return;
    m_freezeRoutine.Stop();
    ClearHighlights();
    pickups.clear();
    if (const auto crystals = OnPlayer<ChompOnboardingAnim>()) crystals->StopLoop();
    SetChompCueRealTime(false);
    // Locks chomping again while its lesson is still to come.
    AllowChomp(m_chompTutorialCompleted);
    for (const auto& canvas : {m_chargePickupTutorialCanvas, m_chompTutorialCanvas}) {
        if (canvas) canvas->SetActive(false);
    }

    // The charge lesson eases back over 0.2 seconds and the chomp lesson at once. If the clock was
    // never stopped, or the card screen has taken it over, the scale isn't touched.
    if (std::exchange(m_stoppedTime, false)) RampTimeTo(1, ended == Freeze::Charge ? kChargeRampSeconds : 0);
    // The steering lesson uses the same entry, so it has to stay while that routine runs.
    if (!m_controlRoutine.IsRunning()) AppFocusHandler::RemoveFromOpen(this);
    if (PausePanel::Instance) PausePanel::Instance->FlagPauseDisabled(false);
}

// Lifts an object above the tutorial's veil.
void ControlOnboarding::Highlight(Object& object) {
    SortingGroup& group = object.Add<SortingGroup>();
    group.layer = SortingLayer(kLayer);
    // Kept so that ClearHighlights can remove the added group again.
    m_highlights.emplace_back(&group);
}

void ControlOnboarding::ClearHighlights() {
    // Puts the pieces back at their stored place and size, and so must come before the list is
    // emptied.
    LiftPieces(0);
    m_pulsing.clear();
    SetParticlesRealTime(false);
    for (const auto& group : std::exchange(m_highlights, {})) Destroy(group);
}

}  // namespace vmag
