#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class Label;
class Sprite;
class TextMaterial;

// One stage on the map.
class LevelButton : public Component {
public:
    enum class LevelStates { locked, unlocked, completed };

    // The stage's index in the world.
    int levelNum = 0;
    Ref<Label> stageText;
    Ref<TextMaterial> unlockTextMaterial;
    Color unlockTextColor;
    // By state.
    std::vector<Ref<Object>> levelStateIcons;
    bool permaLocked = false;
    Ref<Object> permaLockedImage;
    // A boss stage shows an icon in place of its number.
    bool isBossLevel = false;
    Ref<Image> bossIconObject;
    Ref<Sprite> bossUnlockIcon;
    LevelStates levelState = LevelStates::locked;

    // Opens the level window on this stage, unless it is locked.
    void LoadLevel();

    static void Describe(Type<LevelButton>& type);

private:
    void OnStart() override;
    LevelStates FindState() const;
    void ShowState();
};

// The map of the world's stages: how far the player has come, and the road between them.
class MainMenuMapPanel : public Component {
public:
    static inline Ref<MainMenuMapPanel> Instance;

    Ref<Label> mapProgressionText;
    // A piece of road that runs up its rectangle's height.
    Ref<Object> mapLineTemplate;
    Ref<Object> buttonHolder;
    // For road already travelled.
    Ref<Sprite> lineSolidSprite;
    std::vector<Ref<Object>> currentLines;

    const std::vector<Ref<LevelButton>>& GetLevelButtons();
    void SetupMapLines();

    static void Describe(Type<MainMenuMapPanel>& type);

private:
    void OnWake() override { Instance = this; }
    void OnStart() override { Start(ShowProgress()); }
    Routine ShowProgress();
    Object& DrawLine(Vec3 from, Vec3 to) const;

    std::vector<Ref<LevelButton>> currentLevelButtons;
};

}  // namespace vmag
