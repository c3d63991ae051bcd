#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Image;
class IntraCard;
class Label;

// The pause panel's view of one taken card.
class IntraLevelUpgradeDetailDisplay : public Component {
public:
    Ref<Image> upgradeImage;
    Ref<Label> upgradeName;
    Ref<Label> upgradeDescription;

    void ShowCardDisplay(Ref<IntraCard> card);

    static void Describe(Type<IntraLevelUpgradeDetailDisplay>& type);
};

// Names the card just picked.
class IntraLevelUpgradePopup : public Component {
public:
    Ref<Animator> popupAnimator;
    Ref<Label> upgradeNameText;
    Ref<Label> upgradeDescText;
    // May be left out.
    Ref<Image> upgradeImage;

    void ShowUpgradePopup(Ref<IntraCard> cardToShow);

    static void Describe(Type<IntraLevelUpgradePopup>& type);
};

}  // namespace vmag
