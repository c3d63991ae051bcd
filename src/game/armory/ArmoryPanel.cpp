/*
 * Fills one weapon's panel in the carousel and passes its buttons on to the scroll view and the
 * level rules. Setting up ties the panel to a weapon id, which must happen before anything else
 * here has an effect on the figures. After that the panel keeps no figures of its own: a refresh
 * reads them anew from the rules, and selecting the panel or choosing the start weapon ends in
 * one.
 */
#include "game/armory/ArmoryPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/armory/ArmoryHandler.h"
#include "game/armory/ArmoryScrollView.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/levels/PlayerProfile.h"
#include "game/menu/MenuWidgets.h"

namespace vmag {

REGISTER_TYPE(ArmoryPanel);

void ArmoryPanel::Describe(Type<ArmoryPanel>& type) {
    type.Base<WeaponDisplay>();
    type.Field("armoryHandler", &ArmoryPanel::armoryHandler);
    type.Field("aScrollView", &ArmoryPanel::aScrollView);
    type.Field("WeaponID", &ArmoryPanel::WeaponID);
    type.Field("weaponLevelCostText", &ArmoryPanel::weaponLevelCostText);
    type.Field("weaponEvolveProgress", &ArmoryPanel::weaponProgressImage);
    type.Field("weaponLevelButton", &ArmoryPanel::weaponLevelButton);
    type.Field("previousPanelButton", &ArmoryPanel::previousPanelButton);
    type.Field("nextPanelButton", &ArmoryPanel::nextPanelButton);
    type.Field("weaponSpawnToggle", &ArmoryPanel::weaponSpawnToggle);
    type.Field("cornerLElement", &ArmoryPanel::cornerLElement);
    type.Field("cornerRElement", &ArmoryPanel::cornerRElement);
    type.Field("nameElement", &ArmoryPanel::nameElement);
    type.Field("coreElement", &ArmoryPanel::coreElement);
    type.Operation("RefreshAllValues", &ArmoryPanel::RefreshAllValues);
    type.Operation("SelectPanel", &ArmoryPanel::SelectPanel);
    type.Operation("SelectOtherPanel", &ArmoryPanel::SelectOtherPanel);
    type.Operation("UpdateWeaponLevel", &ArmoryPanel::UpdateWeaponLevel);
    type.Operation("UpdateWeaponEvolution", &ArmoryPanel::UpdateWeaponEvolution);
    type.Operation("SetSpawnWeapon", &ArmoryPanel::SetSpawnWeapon);
}

// The id is stored first because the refresh below does nothing while it is -1. The arrows end
// with the row: with three cells, id 0 has no previous button, and id 2 has no next one since 2 +
// 1 is not below 3.
void ArmoryPanel::SetupPanel(int ID) {
    WeaponID = ID;
    FindUnlessSet(armoryHandler);
    FindUnlessSet(aScrollView);
    if (cornerLElement) cornerLElement->sprite = armoryHandler->CornerLights.at(ID);
    if (cornerRElement) cornerRElement->sprite = armoryHandler->CornerLights.at(ID);
    if (nameElement) nameElement->sprite = armoryHandler->WeaponNames.at(ID);
    if (coreElement) coreElement->sprite = armoryHandler->WeaponSprite(ID);
    RefreshAllValues();
    SetShown(previousPanelButton, ID > 0);
    SetShown(nextPanelButton, ID + 1 < aScrollView->numberOfCells);
}

// The unlock check runs before the figures, the toggle and the level hint are read, so that they
// show the present locks.
void ArmoryPanel::RefreshAllValues() {
    if (WeaponID == -1) return;
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    FindUnlessSet(armoryHandler)->CheckWeaponUnlocks();
    ShowValues(false);
    // A toggle wired to SetSpawnWeapon would lead straight back into this refresh if it announced
    // the change.
    if (weaponSpawnToggle) weaponSpawnToggle->SetOnQuietly(rules.IsSpawnWeapon(WeaponID));
    armoryHandler->UpdateReachLevelText(WeaponID, rules.LevelCap(WeaponID));
    PlayerProfile::Instance()->UpdateArmoryStats();
}

// A cell that is already selected is ignored by SelectCell, so the refresh here covers that case.
void ArmoryPanel::SelectPanel() {
    aScrollView->SelectCell(WeaponID);
    RefreshAllValues();
}

// A step past either end needs no check here: from id 2 of three, a step of 1 asks for cell 3,
// which SelectCell ignores.
void ArmoryPanel::SelectOtherPanel(int idMod) {
    if (aScrollView->context.SelectedIndex != WeaponID) return SelectPanel();
    aScrollView->SelectCell(WeaponID + idMod);
}

void ArmoryPanel::SetSpawnWeapon(bool toSet) {
    if (!toSet) return;
    WeaponLevelControl::Instance()->SetSpawnWeaponID(WeaponID);
    RefreshAllValues();
}

}  // namespace vmag
