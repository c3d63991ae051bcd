#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Button;
class Image;
class Label;

// A panel whose close button the back key presses.
class ClosablePanel : public Component {
public:
    Ref<Button> closeButton;

    void BackButtonPressed();

    static void Describe(Type<ClosablePanel>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

// The menu's options: the sound switches, the chomp button's side, the way of steering, and the links.
class MainMenuOptionsPanel : public ClosablePanel {
public:
    // Each is shown while its channel is off.
    Ref<Image> musicMuteLine;
    Ref<Image> sfxMuteLine;
    // A row's key holds the index of its lit glow.
    std::string buttonLayoutPrefKey;
    std::vector<Ref<Image>> buttonLayoutSelectionGlows;
    std::string movementOptionPrefKey;
    std::vector<Ref<Image>> movementOptionSelectionGlows;
    // In these, "${BASE}" stands for the back end's address.
    std::string supportURL;
    std::string privacyPolicyURL;
    Ref<Object> m_creditsMenu;

    void OpenPanel();
    void ToggleMusic();
    void ToggleSFX();
    void SetButtonLayout(int to);
    void SetMovementOption(int to);
    void UpdateButtonLayoutGlows();
    void UpdateMovementOptionGlows();
    void ShowCredits();
    void OpenContactLink();
    void OpenPrivacyPolicyLink();

    static void Describe(Type<MainMenuOptionsPanel>& type);

private:
    void OnStart() override { ReadSwitches(); }
    void ReadSwitches();
    void ApplySwitches();

    bool musicOn = true;
    bool sfxOn = true;
};

// The credits, which lead back to the options.
class MainMenuCreditsPopup : public ClosablePanel {
public:
    Ref<Object> m_settingsMenu;

    void Close();

    static void Describe(Type<MainMenuCreditsPopup>& type);
};

// The question before quitting.
class ExitConfirmation : public Component {
public:
    void ExitGame();
    void Return() { Owner().SetActive(false); }

    static void Describe(Type<ExitConfirmation>& type);
};

// Writes the game's version into a label.
class BuildNumberDisplay : public Component {
public:
    Ref<Label> m_buildText;

    static void Describe(Type<BuildNumberDisplay>& type);

private:
    void OnStart() override;
};

// Opens the player's profile, or the invitation to sign up.
class QFProfileButton : public Component {
public:
    void OpenQFProfile();

    static void Describe(Type<QFProfileButton>& type);
};

}  // namespace vmag
