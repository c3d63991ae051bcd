/*
 * Copies a card's sprite, name and description into widgets: a detail view that simply shows them,
 * and a pop-up that also plays an animation. Both write straight into the widgets and keep no
 * reference to the card, so what was shown last stays until the next call. The card must not be
 * null, as both read from it at once.
 */
#include "game/upgrades/IntraLevelUpgradeDetailDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/upgrades/IntraCard.h"

namespace vmag {

REGISTER_TYPE(IntraLevelUpgradeDetailDisplay);
REGISTER_TYPE(IntraLevelUpgradePopup);

void IntraLevelUpgradeDetailDisplay::Describe(Type<IntraLevelUpgradeDetailDisplay>& type) {
    type.Field("upgradeImage", &IntraLevelUpgradeDetailDisplay::upgradeImage).Required();
    type.Field("upgradeName", &IntraLevelUpgradeDetailDisplay::upgradeName).Required();
    type.Field("upgradeDescription", &IntraLevelUpgradeDetailDisplay::upgradeDescription).Required();
}

void IntraLevelUpgradeDetailDisplay::ShowCardDisplay(Ref<IntraCard> card) {
    upgradeImage->sprite = card->cardSprite;
    upgradeName->text = card->Name();
    upgradeDescription->text = card->description;
}

void IntraLevelUpgradePopup::Describe(Type<IntraLevelUpgradePopup>& type) {
    type.Field("popupAnimator", &IntraLevelUpgradePopup::popupAnimator).Required();
    type.Field("upgradeNameText", &IntraLevelUpgradePopup::upgradeNameText).Required();
    type.Field("upgradeDescText", &IntraLevelUpgradePopup::upgradeDescText).Required();
    type.Field("upgradeImage", &IntraLevelUpgradePopup::upgradeImage);
}

void IntraLevelUpgradePopup::ShowUpgradePopup(Ref<IntraCard> cardToShow) {
    upgradeNameText->text = cardToShow->Name();
    upgradeDescText->text = cardToShow->description;
    if (upgradeImage) upgradeImage->sprite = cardToShow->cardSprite;
    // Fired last, so that the animation starts with the new card's texts and picture already in
    // place.
    popupAnimator->SetTrigger("Popup");
}

}  // namespace vmag
