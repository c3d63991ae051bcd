/*
 * Turns presses, holds and releases into chomps. Outside a chain a press arms the next release,
 * and that release starts the first chomp and the chain; inside one, a quick tap or a long enough
 * hold adds a chomp. inChompChain decides which of the two sets of rules an event meets. OnFrame
 * drives the timers through ChompCheck and CheckChain, which end a chain that has gone quiet.
 * EndChompChain also re-anchors the drag, so steering can resume without a jump.
 */
#include "game/effects/BladeVisualiser.h"
#include "game/hud/PausePanel.h"
#include "game/player/ChompInputController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"
#include "game/run/GameManager.h"

// How presses and releases start a chain of chomps, keep it going and end it.
namespace vmag {

namespace {

// These open under a finger that is steering, and lifting it to answer them is no request.
bool IsPanelOpen() {
    const Ref<Object> cards = GameManager::Instance->upgradePanel;
    return (cards && cards->IsActive()) || (PausePanel::Instance && PausePanel::Instance->IsOpen);
}

}  // namespace

bool PlayerController::TakesChompInput() {
    // The handler's event may come before OnFrame; without this, a press would be judged by the
    // previous frame's touchStartedOnUI and mousePos.
    TrackTouch();
    return controlEnabled && !chompButtonInitiate && !touchStartedOnUI && !IsPanelOpen();
}

bool PlayerController::CanChainChomp() const {
    return playerStats->AtLeastOneChompCharge() && playerStats->HasEnemiesInChompRange();
}

void PlayerController::ChompCheck() {
    afterChompTimer += Clock::Delta();
    // The timer starts at 0 and returns there with a chain's first chomp, so the delay holds at
    // the start of play too. It does not slow chomps inside a chain.
    canInitialChomp = afterChompTimer >= afterInitialChompDelay;
}

void PlayerController::OnPointerDown() {
    if (!TakesChompInput()) return;
    if (!inChompChain) {
        if (!chompDoubleTapInitiate) {
            isChompAvailable = true;
        } else if (startDoubleTap) {
            CountDoubleTap();
        }
    } else if (CanChainChomp()) {
        // While a chain runs this marks where the press began, for the dead zone in OnPointerHold;
        // AnchorDrag turns it back into the drag's anchor.
        mousePosInitial = mousePos;
        playerStats->StopPosLerping();
        chainTapTimer = 0;
        hasTapped = true;
        // From here on a release may end the chain.
        firstChomp = false;
    } else {
        chompChainCancelled = true;
        inChompChain = hasTapped = false;
    }
}

void PlayerController::CountDoubleTap() {
    const bool isSecondPress = tapCount > 0;
    // With a window of 0.2 s, presses at 1.00 and 1.15 arm the release of the second; presses at
    // 1.00 and 1.30 do not, and the count returns to 0 either way.
    isChompAvailable = isSecondPress && Clock::Time() - lastTapTime <= chompDoubleTapTime;
    tapCount = isSecondPress ? 0 : 1;
    startDoubleTap = !isSecondPress;
    lastTapTime = Clock::Time();
}

void PlayerController::OnPointerHold() {
    if (!TakesChompInput() || !inChompChain || !hasTapped) return;
    if (!playerStats->AtLeastOneChompCharge()) {
        playerStats->StopPosLerping();
        inChompChain = hasTapped = false;
        chompChainCancelled = true;
    } else if (Distance(mousePosInitial, mousePos) > chainTapDeadzone) {
        EndChompChain(true);
    } else if (chainTapTimer < chainTapTime) {
        chainTapTimer += Clock::Delta();
    } else if (CanChainChomp()) {
        playerStats->StartChomp(false);
        chompedInChain = true;
        // One press gives one chomp: this stops both further hold events and the release from
        // adding another.
        hasTapped = false;
        chainDurationTimer = chainChompDurationTimer = 0;
        mousePosInitial = mousePos;
    } else {
        EndChompChain(true);
        // Set after EndChompChain, which clears it.
        chompChainCancelled = true;
    }
}

void PlayerController::OnPointerUp() {
    if (!TakesChompInput()) return;
    if (inChompChain) {
        ReleaseInChain();
    } else {
        ReleaseOutsideChain();
    }
}

void PlayerController::ReleaseOutsideChain() {
    if (chompDoubleTapInitiate && tapCount <= 0) startDoubleTap = true;
    if (!isChompAvailable || !canInitialChomp || !CanChainChomp()) return;
    if (onlyChompAtMaxCharge && !playerStats->AtMaxChompCharge()) return;
    // The tutorial holds the chomp back until it has explained it.
    if (const auto taps = Get<ChompInputController>(); taps && taps->disableChompInput) return;

    playerStats->StartChomp(true);
    isChompAvailable = chompChainCancelled = false;
    // The chain's clock restarts too, so the first chomp gets the full chainMaxDuration.
    afterChompTimer = chainDurationTimer = 0;
    firstChomp = true;
    // A sequence that was refused, for a boss out of reach, must not hold up the steering.
    inChompChain = !playerStats->isAutoChomp || playerStats->isAutoChomping;
    UpdateChompBlade();
    if (chompDoubleTapInitiate) {
        startDoubleTap = false;
        tapCount = 0;
        lastTapTime = -1;
    }
}

void PlayerController::ReleaseInChain() {
    // Settled before StartChomp, as the chomp may use up the very charge this looks for.
    const bool chomps = hasTapped && CanChainChomp();
    if (chomps) {
        playerStats->StartChomp(false);
        UpdateChompBlade();
        chainDurationTimer = 0;
    }
    hasTapped = chompedInChain = false;
    // This release had no chain press before it, so it says nothing about ending the chain.
    if (firstChomp) return;

    const bool hasEnemies = playerStats->HasEnemiesInChompRange();
    // An enemy in reach keeps the chain alive if this release chomped, even with the last charge,
    // or if a charge is left.
    if (hasEnemies && (chomps || playerStats->AtLeastOneChompCharge())) return;
    if (!hasEnemies) playerStats->StopPosLerping();
    UpdateChompBlade();
    inChompChain = false;
}

void PlayerController::CheckChain() {
    chainDurationTimer += Clock::Delta();
    if (chompChainCancelled || chainDurationTimer > chainMaxDuration) {
        EndChompChain(true);
    } else if (chompedInChain && !hasTapped) {
        // After a held chomp the wait is the shorter of two limits. A chainTapTime of 0.1 ends it
        // after about 0.2 s; at 0.3 the limit would be 0.6 s, and a chainMaxDuration of 0.5 comes
        // first.
        if (chainChompDurationTimer >= 2 * chainTapTime) EndChompChain(true);
        chainChompDurationTimer += Clock::Delta();
    }
}

void PlayerController::EndChompChain(bool stopLerping) {
    if (stopLerping) playerStats->StopPosLerping();
    inChompChain = chompedInChain = chompChainCancelled = false;
    // Without a new anchor, steering would add all the finger's travel since the chain press to an
    // old head position.
    AnchorDrag();
    UpdateChompBlade();
}

void PlayerController::OnChompSequenceEnding() {
    EndChompChain(false);
    // In double-tap mode only a second press may arm a release, so a resting finger does not.
    if (startMoving && !chompDoubleTapInitiate) isChompAvailable = true;
}

void PlayerController::UpdateChompBlade() {
    if (useChompBlade && chompBlade && bladeFollowTransform) chompBlade->AddPosition(bladeFollowTransform->Position());
}

void PlayerController::SetChompBladePosition(int position) {
    // The range matches the three enum values, so a 7 becomes Tail.
    chompBladePosition = static_cast<ChompBladePosition>(Clamp(position, 0, 2));
    UpdateChompBladePosition();
}

void PlayerController::UpdateChompBladePosition() {
    Ref<Object> anchor = Owner();
    if (chompBladePosition == ChompBladePosition::Body) anchor = Owner().Root().FindChild("**/VMagBody");
    if (chompBladePosition == ChompBladePosition::Tail) anchor = Owner().Root().FindChild("**/VMagTail");
    // A body or tail that is not found leaves the follow object under its present parent.
    if (!bladeFollowTransform || !anchor) return;
    bladeFollowTransform->SetParent(anchor);
    // Relative to the new parent, so it has to follow SetParent.
    bladeFollowTransform->SetLocalPosition(kZero);
}

}  // namespace vmag
