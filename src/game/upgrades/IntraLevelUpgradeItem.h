#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class IntraCard;
class IntraLevelUpgradeScreen;
class Label;
class Sprite;

// A card to tap: one of the card screen's offers, or an entry in the pause panel's list of taken cards.
class IntraLevelUpgradeItem : public Component {
public:
    Ref<IntraLevelUpgradeScreen> upgradeScreen;
    // The index among the screen's buttons, or in the player's deck.
    int upgradeID = 0;
    // When not given, the first of their kind on or under the item.
    Ref<Label> text;
    Ref<Image> image;
    // These three may be left out.
    Ref<Label> descriptionText;
    Ref<Label> ownedText;
    Ref<Image> frame;

    std::string currentStatName;
    bool Active = true;

    void ShowCard(const IntraCard& card, int copiesOwned);
    void SetItemValue(const std::string& toStatName, Ref<Sprite> toStatSprite);
    void SetItemSprite(Ref<Sprite> toSprite);
    void SetUpgradeID(int toID) { upgradeID = toID; }

    // What a tap does on the card screen, and in the pause panel.
    void OnUpgradeSelected();
    void SwitchUpgradeDisplay();

    static void Describe(Type<IntraLevelUpgradeItem>& type);
};

}  // namespace vmag
