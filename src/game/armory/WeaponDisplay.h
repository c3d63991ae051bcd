#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Button;
class Image;
class Label;
class StretchFillImage;
class SubText;

// What the armory's window and its panels share: one weapon's figures, and the purchases that change them.
// Any of the widgets may be left out.
class WeaponDisplay : public Component {
public:
    Ref<Label> weaponLevelText;
    Ref<Label> weaponLevelCostText;
    Ref<Label> weaponEvolutionText;
    Ref<Label> weaponEvolutionCostText;
    Ref<Label> weaponDamageText;
    Ref<SubText> weaponNextDamageText;
    Ref<StretchFillImage> weaponProgressImage;
    Ref<Image> weaponLockedImage;
    Ref<Button> weaponLevelButton;
    Ref<Button> weaponEvolveButton;

    // Shows the upgrade button below the level cap, and the evolve button at it.
    void CheckWeaponAtMaxLevel();
    void ResetWeapon();
    // Also writes the text of a first child, which is the label's shadow.
    static void UpdateText(Ref<Label> textComponent, const std::string& toText);

    static void Describe(Type<WeaponDisplay>& type);

protected:
    virtual int ShownWeapon() const = 0;
    virtual void Refresh() = 0;

    // At the level cap the gain hint is hidden, unless it may show what evolving adds.
    void ShowValues(bool hintAtEvolution);
    // Each gives the price, or nothing when the wallet falls short. Amounts of 0 and less are free.
    std::optional<int> BuyLevels(int byAmount);
    std::optional<int> BuyEvolutions(int byAmount);

private:
    void ShowGain(std::optional<int> gain);
    void AfterChange();
};

}  // namespace vmag
