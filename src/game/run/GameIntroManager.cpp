/*
 * Switches the player's controller on after the intro, and the controller and VomitBar off at the
 * end.
 */
#include "game/run/GameIntroManager.h"

#include "game/player/PlayerController.h"

namespace vmag {

REGISTER_TYPE(GameIntroManager);

void GameIntroManager::Describe(Type<GameIntroManager>& type) {
    type.Field("VomitBar", &GameIntroManager::VomitBar);
    type.Field("PlayerControl", &GameIntroManager::PlayerControl);
    type.Operation("FinishIntro", &GameIntroManager::FinishIntro);
    type.Operation("StopEverything", &GameIntroManager::StopEverything);
}

// Enables the controller only; VomitBar is not brought back here.
void GameIntroManager::FinishIntro() {
    if (PlayerControl) PlayerControl->SetEnabled(true);
}

// GameManager calls this at once on a loss, but on a win not before the victory screen is due.
void GameIntroManager::StopEverything() {
    if (VomitBar) VomitBar->SetActive(false);
    if (PlayerControl) PlayerControl->SetEnabled(false);
}

}  // namespace vmag
