#pragma once

#include "engine/scene/Component.h"
#include "game/common/MinMaxFloat.h"

namespace vmag {

class Animator;
class Image;
class SlicedImageManualFill;
class Sprite;
class SuperUIEffect;
class UiGroup;

// Shows the core weapon's kind, its level and what is left of its super mode.
class VMagWeaponUI : public Component {
public:
    using Sprites = std::vector<Ref<Sprite>>;

    Ref<Image> WeaponUIBackground;
    Ref<Image> WeaponTypeImage;
    // The one on the type image, unless set.
    Ref<Animator> weaponTypeAnimator;
    // One image for each level.
    bool useLevelNumbers = false;
    std::vector<Ref<Image>> LevelNumberImages;
    std::vector<Ref<Image>> LevelPipImages;

    // By weapon id. Without separate colours only the type image changes.
    bool useSeperateColors = false;
    Sprites WeaponBackgroundColors;
    Sprites WeaponPipColors;
    Sprites WeaponTypeColors;
    // By level.
    Sprites WeaponNumberGreen;
    Sprites WeaponNumberBlue;
    Sprites WeaponNumberRed;

    Ref<SlicedImageManualFill> SuperPowerupUI;
    Ref<UiGroup> SuperPowerupGroup;
    float SuperFadeInDuration = 0;
    float SuperFadeOutDuration = 0;
    bool colorSuperBar = false;
    std::vector<Color> SuperColors;

    // The decorations that drift through the gauge.
    bool useSuperUIEffects = false;
    Ref<Object> SuperEffectsHolder;
    MinMaxFloat minMaxXStartPos;
    MinMaxFloat minMaxMovementSpeed;
    MinMaxFloat minMaxRotationSpeed;

    void UpdateWeaponType(int weaponID);
    void UpdateLevelUI(int currentLevel);
    void SetSuperUIActive(int weaponID);
    // 0 at the start of the super mode, 1 at its end.
    void UpdateSuperUI(float normalizedDuration);
    void SetSuperUIInactive();
    void InitializeSuperEffects();
    void SetSuperEffectsActive(bool isActive);

    static void Describe(Type<VMagWeaponUI>& type);

private:
    void OnStart() override;
    void Recolor(int weaponID);
    Routine FadeSuperUI(float duration, bool isActive);

    std::vector<Ref<SuperUIEffect>> superEffects;
    bool currentlyUpdatingSuper = false;
    RoutineHandle m_fade;
};

}  // namespace vmag
