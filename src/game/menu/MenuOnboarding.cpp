/*
 * Leads a new player through the menu by blocking controls and releasing them in timed steps.
 * DoTutorial blocks them, TutorialStart points at the level button, DoStep and TutorialStep move
 * on to the second highlight, and EndTutorial reports completion to MainMenuController. DoStep and
 * EndTutorial cancel pending calls, so that a late step cannot bring back a highlight already
 * passed.
 */
#include "game/menu/MenuOnboarding.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/levels/LevelLoader.h"
#include "game/menu/MainMenuController.h"

namespace vmag {

REGISTER_TYPE(MenuOnboarding);

void MenuOnboarding::Describe(Type<MenuOnboarding>& type) {
    type.Field("mainMenuController", &MenuOnboarding::mainMenuController).Required();
    type.Field("highlightObject1", &MenuOnboarding::highlightObject1).Required();
    type.Field("highlightObject2", &MenuOnboarding::highlightObject2).Required();
    type.Field("levelButton", &MenuOnboarding::levelButton).Required();
    type.Field("playButton", &MenuOnboarding::playButton).Required();
    type.Field("closeButton", &MenuOnboarding::closeButton).Required();
    type.Field("scrollRect", &MenuOnboarding::scrollRect).Required();
    type.Operation("DoTutorial", &MenuOnboarding::DoTutorial);
    type.Operation("TutorialStart", &MenuOnboarding::TutorialStart);
    type.Operation("DoStep", &MenuOnboarding::DoStep);
    type.Operation("TutorialStep", &MenuOnboarding::TutorialStep);
    type.Operation("EndTutorial", &MenuOnboarding::EndTutorial);
}

void MenuOnboarding::DoTutorial() {
    Log::Info("Doing Tutorial");
    levelButton->interactable = false;
    playButton->interactable = false;
    scrollRect->SetEnabled(false);
    // Must be queued before DoStep, whose CancelCalls then drops it. In the reverse order the
    // first highlight would still appear after 2.5 seconds.
    CallLater(2.5f, &MenuOnboarding::TutorialStart);
    // The window then opens by itself, and no stage is tapped.
    if (LevelLoader::IsLoadingNextLevel()) DoStep();
}

void MenuOnboarding::TutorialStart() {
    highlightObject1->SetActive(true);
    levelButton->interactable = true;
}

void MenuOnboarding::DoStep() {
    if (mainMenuController->HasCompletedTutorial()) return;
    Log::Info("Doing TutorialStep");
    CancelCalls();
    // TutorialStart may have been cancelled before it could release this button.
    levelButton->interactable = true;
    highlightObject1->SetActive(false);
    CallLater(0.5f, &MenuOnboarding::TutorialStep);
}

void MenuOnboarding::TutorialStep() {
    highlightObject2->SetActive(true);
    // A player who is not signed in has no Play button to be led to.
    closeButton->interactable = !playButton->Owner().IsActive();
    // Scrolling and Play have been blocked since DoTutorial. Where Play is shown, the close button
    // stays blocked until EndTutorial.
    scrollRect->SetEnabled(true);
    playButton->interactable = true;
}

void MenuOnboarding::EndTutorial() {
    if (mainMenuController->HasCompletedTutorial()) return;
    CancelCalls();
    highlightObject2->SetActive(false);
    closeButton->interactable = true;
    mainMenuController->TutorialComplete();
}

}  // namespace vmag
