#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ArmoryHandler;
class Button;
class Label;
class LevelStage;

// One of the level window's difficulties.
class DifficultyBtn : public Component {
public:
    int difficultyID = 0;
    Ref<Button> theButton;
    Ref<Object> selectGlow;
    Ref<Object> lockImage;

    void Initialize(bool hasUnlocked);
    void OnButtonClicked();
    void OnButtonSelected(bool selected) { selectGlow->SetActive(selected); }

    static void Describe(Type<DifficultyBtn>& type);
};

// The window before a run: the stage, its difficulty and rewards, the start weapon, and Play.
class LevelDetailWindow : public Component {
public:
    struct CoreSelectRefs {
        // The chooser's page for this weapon.
        Ref<Object> coreSelectCoreImage;

        static void Describe(Type<CoreSelectRefs>& type);
    };

    static constexpr int kClosed = -1;
    static inline Ref<LevelDetailWindow> Instance;

    Ref<ArmoryHandler> armoryHandler;
    Ref<Object> windowObj;
    Ref<Button> closeButton;
    Ref<Label> levelTitle;
    Ref<Label> waveNumberText;
    std::vector<Ref<DifficultyBtn>> difficultyBtns;
    Ref<Object> rewardListTF;
    Ref<Object> rewardItemTemplate;
    // Play is for a verified account; anyone else gets the other.
    Ref<Button> playButton;
    Ref<Button> signInButton;
    // The start-weapon chooser, and its parts by weapon id.
    Ref<Object> coreSelectObj;
    Ref<Object> coreSelectDimmerObj;
    std::vector<CoreSelectRefs> CoreRefs;

    int selectedLevel = 0;
    int selectedDifficulty = 0;
    int selectedSpawnCore = 0;
    bool isOpen = false;
    Ref<LevelStage> loadStage;

    // Opens the window on a stage, or closes it for kClosed.
    void ToggleWindowActive(int stageNum);
    void SelectDifficulty(int difficulty);
    void LoadRewardList();
    void StartLevel();
    void OpenSignIn();

    void SelectSpawnCoreUI(int ID);
    // Takes the selected start weapon and closes the chooser, which stays open when the weapon cannot be paid for.
    void FinalizeSpawnSelection(bool checkForCost);
    void SetSpawnWeapon(int ID);
    void UpdateCoreSelectionUI(bool resetSelection);

    void BackButtonPressed();
    // Whether this frame's back key is the window's, before or after it has acted on it.
    bool TakesBackKey() const { return windowObj->IsActive() || m_backKeyFrame == Clock::Frame(); }

    static void Describe(Type<LevelDetailWindow>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void ShowPlayOrSignIn();
    void AddReward(int rewardType, int amount);
    void CloseChooser();
    Routine LoadLevelScene();

    RoutineHandle startLevelRoutine;
    std::optional<uint64_t> m_backKeyFrame;
};

// A weapon in the level window's row of start weapons: locked, for sale, or the one the next run starts with.
class StartCoreButton : public Component {
public:
    int weaponID = 0;
    Ref<Button> button;
    Ref<Object> lockMark;
    Ref<Object> selectedMark;
    Ref<Object> priceTag;
    std::vector<Ref<Label>> priceTexts;
    // In the chooser; it greys when the coins fall short.
    Ref<Button> buyButton;

    static void Describe(Type<StartCoreButton>& type);

private:
    void OnLateFrame() override;
};

}  // namespace vmag
