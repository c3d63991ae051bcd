#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Button;
class Image;
class IntraLevelUpgradeDetailDisplay;
class IntraLevelUpgradeItem;
class IntraPlayerDeckHolder;
class Label;
class TimeManager;

// Pauses the level, and shows the cards taken so far and the sound switches. It is authored active and hides itself.
class PausePanel : public Component {
public:
    static inline Ref<PausePanel> Instance;
    static inline Event<bool> OnPause;

    Ref<TimeManager> timeManager;
    Ref<Button> closeButton;
    // Gets the trigger "Closed", whose state ends in DisablePausePanel, and "Opened" when that is cut short.
    Ref<Animator> pauseAnimator;
    Ref<Image> musicSlashImage;
    Ref<Image> sfxSlashImage;
    float pauseTimeDuration = 0;
    float unPauseTimeDuration = 0;

    Ref<IntraPlayerDeckHolder> playerDeck;
    Ref<IntraLevelUpgradeItem> defaultItemObject;
    Ref<IntraLevelUpgradeDetailDisplay> upgradeDisplay;
    Ref<Label> noTechAvailableText;

    bool IsOpen = false;

    // Refused while a lock is held, during a chomp and once the run is over.
    void OpenPausePanel();
    // As it stands once its opening has played, for where no frame follows to play it: without the focus.
    void ShowOpened();
    void ClosePausePanel();
    void DisablePausePanel();
    // Takes or releases a lock. Locks nest.
    void FlagPauseDisabled(bool flag) { pauseDisabledFlags += flag ? 1 : -1; }
    bool PauseEnabled() const { return pauseDisabledFlags == 0; }

    void ShowUpgradeInfo(int upgradeID);
    void ToggleMusic();
    void ToggleSFX();
    void RestartButtonPressed();

    static void Describe(Type<PausePanel>& type);

private:
    void OnWake() override;
    void Check(Problems& problems) const;

    bool CanOpen() const;
    void UpdateUpgrades();
    void ShowSoundSwitches();
    void Pause();
    void UnPause();
    Routine PauseAudio();
    void UnpauseAudio();
    void BackButtonPressed();

    std::vector<Ref<IntraLevelUpgradeItem>> upgradeItems;
    int pauseDisabledFlags = 0;
    RoutineHandle m_pendingAudioPause;
};

// The question before leaving a level, which the back key dismisses.
class GameExitConfirmation : public Component {
public:
    Ref<PausePanel> pausePanel;
    // The back key is ignored while one of these is active.
    std::vector<Ref<Object>> onboardingObjects;

    void Close() { Owner().SetActive(false); }
    // Leaves for the menu, banking nothing.
    void Confirm();

    static void Describe(Type<GameExitConfirmation>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void BackButtonPressed();
};

// Heads the list of cards with the stage's name.
class LevelName : public Component {
public:
    Ref<Label> m_levelNameText;

    static void Describe(Type<LevelName>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
