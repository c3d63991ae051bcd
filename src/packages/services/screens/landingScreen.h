#pragma once

#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class Button;
class Scroller;

// What a player without an account sees first: it leads to the sign-up and login forms.
class landingScreen : public OverlayScreen {
public:
    Ref<Button> signupButton;
    Ref<Button> tryButton;  // skips the account; hidden at start
    Ref<Button> loginButton;

    void signupButtonAction();
    void tryButtonAction();
    void loginButtonAction();
    void SetButtonsInteractable(bool interactable);
    void sendLandingExit(const std::string& reason);
    // For buttons that a variant adds.
    void SendAnalytic(const std::string& text);

    static void Describe(Type<landingScreen>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { SetButtonsInteractable(true); }
};

// Stands in for the landing screen until that is ready.
class waitForLandingScreen : public OverlayScreen {
    void OnFrame() override;
};

// A row of panels on a landing screen. It turns by itself until the player has dragged it.
class LandingCarousel : public Component {
public:
    Ref<Scroller> scroller;
    Ref<Object> panels;  // its children
    Ref<Object> marker;  // moves along a row of pips
    float pipSpacing = 48;
    float turnSeconds = 5;
    // The new panel's index, then the old one's.
    SceneEventOf<int, int> onPanelCentered;

    static void Describe(Type<LandingCarousel>& type);

private:
    void OnStart() override;
    void OnEnable() override { Start(Turn()); }
    Routine Turn();
    void Arrange(float position);

    int m_centered = 0;
};

// Hides the studio's logo on the panel that shows the studio itself.
class ScrollLandingControl : public Component {
public:
    Ref<Object> m_qfLogo;

    void onPanelCentered(int index, int previousIndex);

    static void Describe(Type<ScrollLandingControl>& type);
};

}  // namespace vmag
