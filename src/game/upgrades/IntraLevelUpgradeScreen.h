#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class IntraCard;
class IntraLevelUpgradeItem;
class IntraLevelUpgradePopup;
class Label;
class UiGroup;

// Offers a few cards at random from the run's deck, and takes the player's pick.
class IntraLevelUpgradeScreen : public Component {
public:
    // A card was picked, and is in the player's deck.
    static inline Event<> OnCardAdded;

    std::vector<Ref<IntraLevelUpgradeItem>> upgradeButtons;
    Ref<IntraLevelUpgradePopup> upgradePopup;
    Ref<Label> upgradeAmountText;
    Ref<UiGroup> upgradeGroup;
    // Plays the opening, which raises the group's alpha.
    Ref<Animator> screenAnimator;
    // Of the closing fade, in real time.
    float openCloseDuration = 1;

    // Draws the next offer; false when every card has reached its limit.
    bool ShuffleOfferedCards();
    // Shows the offer drawn last.
    void OpenUpgradeScreen();
    void CloseUpgradeScreen();
    void AddCard(int cardID);
    void UpgradeSelected(std::string_view statName);

    static void Describe(Type<IntraLevelUpgradeScreen>& type);

private:
    void SetupUpgradeButtons();
    void ButtonNotInteractable(int butNum);
    Routine UpdateAlpha(float toAlpha);
    void Check(Problems& problems) const;

    std::vector<Ref<IntraCard>> shuffledCards;
};

}  // namespace vmag
