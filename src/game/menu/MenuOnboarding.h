#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Button;
class MainMenuController;
class ScrollView;

// Leads a new player from the map's first stage to the level window's Play button.
class MenuOnboarding : public Component {
public:
    Ref<MainMenuController> mainMenuController;
    // They point at the stage and at Play.
    Ref<Object> highlightObject1;
    Ref<Object> highlightObject2;
    Ref<Button> levelButton;
    Ref<Button> playButton;
    Ref<Button> closeButton;
    Ref<ScrollView> scrollRect;

    void DoTutorial();
    void TutorialStart();
    // For the stage buttons.
    void DoStep();
    void TutorialStep();
    // For the Play button.
    void EndTutorial();

    static void Describe(Type<MenuOnboarding>& type);
};

}  // namespace vmag
