/*
 * Keeps the coin counter in step with the run's purse, and switches the steering mode from a
 * button. HUD checks the purse on each frame and hands a changed amount to the rolling label.
 * FollowModeUpdater flips the setting on the player's controller, then shows and saves it.
 */
#include "game/hud/HUD.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "game/hud/NumberLerpText.h"
#include "game/loot/CurrencyProvider.h"
#include "game/player/PlayerController.h"

namespace vmag {

REGISTER_TYPE(HUD);
REGISTER_TYPE(FollowModeUpdater);

void HUD::Describe(Type<HUD>& type) {
    type.Field("HUDAnimator", &HUD::HUDAnimator).Required();
    type.Field("coinText", &HUD::coinText).Required();
    type.Operation("DisableAnimator", &HUD::DisableAnimator);
}

void HUD::DisableAnimator() {
    HUDAnimator->SetEnabled(false);
}

void HUD::OnFrame() {
    const int coins = CurrencyProvider::Instance ? CurrencyProvider::Instance->GetCoinAmount() : 0;
    // Called on a change only, as SetNumberTo restarts the roll's timer each time. The count
    // starts at 0, so an empty purse triggers nothing.
    if (std::exchange(m_coins, coins) != coins) coinText->SetNumberTo(coins);
}

void FollowModeUpdater::Describe(Type<FollowModeUpdater>& type) {
    type.Field("text", &FollowModeUpdater::text).Required();
    type.Operation("UpdateFollowMode", &FollowModeUpdater::UpdateFollowMode);
}

void FollowModeUpdater::OnStart() {
    controller = Find<PlayerController>(Search::WithInactive);
    if (controller) ShowMode(Preferences::GetInt(controller->offsetMovementPrefKey) != 0);
}

void FollowModeUpdater::UpdateFollowMode() {
    if (!controller) return;
    controller->useOffsetMovement = !controller->useOffsetMovement;
    ShowMode(controller->useOffsetMovement);
    // Saved as 1 or 0, which OnStart reads back as offset or direct.
    Preferences::SetInt(controller->offsetMovementPrefKey, controller->useOffsetMovement);
}

void FollowModeUpdater::ShowMode(bool offset) {
    text->text = offset ? "Follow Mode: Offset" : "Follow Mode: Direct";
}

}  // namespace vmag
