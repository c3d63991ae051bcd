/*
 * Fills one card entry with a card's name, picture, description and owned count, and passes a tap
 * on by index. ShowCard sets the whole entry, while SetItemValue and SetItemSprite set parts of it
 * and look up their label or image on first use. What a tap does depends on which operation it
 * calls: one takes the card, the other shows its details in the pause panel.
 */
#include "game/upgrades/IntraLevelUpgradeItem.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hud/PausePanel.h"
#include "game/upgrades/IntraCard.h"
#include "game/upgrades/IntraLevelUpgradeScreen.h"

namespace vmag {
namespace {

std::string OwnedLine(int copies, int limit) {
    // A limit of 0 means none, so two copies read OWNED 2, or OWNED 2/3 under a limit of 3.
    if (copies == 0) return "NEW";
    return limit > 0 ? fmt::format("OWNED {}/{}", copies, limit) : fmt::format("OWNED {}", copies);
}

}  // namespace

REGISTER_TYPE(IntraLevelUpgradeItem);

void IntraLevelUpgradeItem::Describe(Type<IntraLevelUpgradeItem>& type) {
    type.Field("upgradeScreen", &IntraLevelUpgradeItem::upgradeScreen);
    type.Field("upgradeID", &IntraLevelUpgradeItem::upgradeID);
    type.Field("text", &IntraLevelUpgradeItem::text);
    type.Field("image", &IntraLevelUpgradeItem::image);
    type.Field("descriptionText", &IntraLevelUpgradeItem::descriptionText);
    type.Field("ownedText", &IntraLevelUpgradeItem::ownedText);
    type.Field("frame", &IntraLevelUpgradeItem::frame);
    type.State("currentStatName", &IntraLevelUpgradeItem::currentStatName);
    type.State("Active", &IntraLevelUpgradeItem::Active);
    type.Operation("OnUpgradeSelected", &IntraLevelUpgradeItem::OnUpgradeSelected);
    type.Operation("SwitchUpgradeDisplay", &IntraLevelUpgradeItem::SwitchUpgradeDisplay);
    type.Operation("SetUpgradeID", &IntraLevelUpgradeItem::SetUpgradeID);
}

void IntraLevelUpgradeItem::ShowCard(const IntraCard& card, int copiesOwned) {
    SetItemValue(card.Name(), card.cardSprite);
    if (descriptionText) descriptionText->text = card.description;
    if (ownedText) ownedText->text = OwnedLine(copiesOwned, card.maxAmount);
    if (frame && card.frameSprite) frame->sprite = card.frameSprite;
}

void IntraLevelUpgradeItem::SetItemValue(const std::string& toStatName, Ref<Sprite> toStatSprite) {
    // Inactive children count too, because the card screen fills its items while it is switched
    // off.
    if (!text) text = Owner().GetInChildren<Label>(Search::WithInactive);
    text->text = currentStatName = toStatName;
    SetItemSprite(toStatSprite);
}

void IntraLevelUpgradeItem::SetItemSprite(Ref<Sprite> toSprite) {
    if (!image) image = Owner().GetInChildren<Image>(Search::WithInactive);
    image->sprite = toSprite;
}

void IntraLevelUpgradeItem::OnUpgradeSelected() {
    // The screen clears Active when it closes, so a tap during the closing fade takes no card.
    if (Active) upgradeScreen->AddCard(upgradeID);
}

void IntraLevelUpgradeItem::SwitchUpgradeDisplay() {
    PausePanel::Instance->ShowUpgradeInfo(upgradeID);
}

}  // namespace vmag
