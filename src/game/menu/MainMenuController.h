#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class ArmoryHandler;
class AudioMixer;
class CurrencyControl;
class Image;
class MenuOnboarding;
class ScrollRectScroller;
class Sprite;
class WeaponLevelControl;

// Sets the application up for the menu, starts the menu tutorial, and answers the back key.
class MainMenuController : public Component {
public:
    static inline Ref<MainMenuController> Instance;

    Ref<Animator> mainMenuAnimator;
    Ref<CurrencyControl> currencyControl;
    Ref<WeaponLevelControl> weaponLevelControl;
    Ref<ArmoryHandler> armoryHandler;
    Ref<AudioMixer> m_audioMixer;
    bool SetFrameRate = false;
    bool UseRefreshRate = false;
    int ToFrameRate = 60;
    bool scrollToUnlockedLevelOnStart = false;
    Ref<ScrollRectScroller> levelScroller;
    Ref<Object> levelWindowObj;
    Ref<Object> startScreen;
    Ref<Object> TutorialHolderObject;
    Ref<MenuOnboarding> menuOnboarding;
    Ref<Object> exitConfirmation;
    Ref<Object> settingsPanel;
    Ref<Object> creditsPanel;

    // The pages of the how-to-play screen, and the dot of each.
    std::vector<Ref<Object>> tutorialPanels;
    std::vector<Ref<Image>> tutorialButtons;
    Ref<Sprite> buttonOn;
    Ref<Sprite> buttonOff;
    Vec3 OnScreenPos = kZero;
    Vec3 OffScreenPos = kZero;

    // Loads a scene with the mixer set for play, and the hub's profile button shown only in the menu.
    static void LoadScene(const std::string& name);
    void MainMenu();
    void StartGame();

    void ApplyMuteSettings(bool isMusicOn, bool isSFXOn);
    void ResetPlayerLevelProgress();
    void SetPrefActive(const std::string& pref);
    void UnpauseGameInteraction();
    void BackButtonPressed();

    void ToTutorial();
    void SetTutorial(int number);
    void IncrementTutorial();
    void BackToMain();

    // While they are, the back key is theirs.
    bool AreAccountScreensOpen() const { return m_accountScreensOpen; }

    bool HasCompletedTutorial() const { return m_hasCompletedTutorial; }
    void TutorialComplete();

    static void Describe(Type<MainMenuController>& type);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override { ApplyFrameRate(); }
    void OnDisable() override;
    void ApplyFrameRate() const;
    void StartMenuTutorial();
    void ScrollToNextStage();
    void FollowAccountScreens();
    void Check(Problems& problems) const;

    int currentTutorial = 0;
    float m_startTime = 0;
    bool m_hasCompletedTutorial = false;
    bool m_accountScreensOpen = false;
};

}  // namespace vmag
