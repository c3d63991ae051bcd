/*
 * Switches the menu between map and armory from a single menu id. NavButtonSelected redresses the
 * whole row of buttons, swaps the two screens, hides the level details and refreshes the armory
 * badge. It first runs as the bar starts, ahead of the level window, so that hiding the details
 * does not undo a window that opens itself.
 */
#include "game/menu/MainMenuNavBar.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/loot/CurrencyControl.h"
#include "game/menu/MenuWidgets.h"

namespace vmag {

REGISTER_TYPE(MainMenuNavBar);

void MainMenuNavBar::NavigationButton::Describe(Type<NavigationButton>& type) {
    type.Field("buttonAnimator", &NavigationButton::buttonAnimator);
    type.Field("buttonBacking", &NavigationButton::buttonBacking);
    type.Field("buttonImage", &NavigationButton::buttonImage);
    type.Field("passiveSprite", &NavigationButton::passiveSprite);
    type.Field("activeSprite", &NavigationButton::activeSprite);
    type.Field("buttonText", &NavigationButton::buttonText);
}

void MainMenuNavBar::Describe(Type<MainMenuNavBar>& type) {
    type.Field("armoryObject", &MainMenuNavBar::armoryObject).Required();
    type.Field("levelMapObject", &MainMenuNavBar::levelMapObject).Required();
    type.Field("levelDetailsObject", &MainMenuNavBar::levelDetailsObject);
    type.Field("armoryNotificationObject", &MainMenuNavBar::armoryNotificationObject);
    type.Field("navigationButtons", &MainMenuNavBar::navigationButtons);
    type.Field("passiveColor", &MainMenuNavBar::passiveColor);
    type.Field("activeColor", &MainMenuNavBar::activeColor);
    type.State("currentMenuID", &MainMenuNavBar::currentMenuID);
    type.Operation("NavButtonSelected", &MainMenuNavBar::NavButtonSelected);
    type.Operation("CheckArmoryNotification", &MainMenuNavBar::CheckArmoryNotification);
}

void MainMenuNavBar::NavButtonSelected(int buttonID) {
    currentMenuID = buttonID;
    // The id is also the index into navigationButtons, so an id outside the list leaves no button
    // selected.
    for (int i = 0; i < Count(navigationButtons); ++i) Dress(navigationButtons[i], i == buttonID);
    armoryObject->SetActive(buttonID == kArmoryID);
    // Any id but the armory's shows the map, including 0, so exactly one of the two screens is
    // switched on.
    levelMapObject->SetActive(buttonID != kArmoryID);
    SetShown(levelDetailsObject, false);
    if (buttonID == 0) Log::Info("No menu set up for ID 0");
    CheckArmoryNotification();
}

void MainMenuNavBar::Dress(const NavigationButton& button, bool selected) const {
    SetShown(button.buttonText, selected);
    if (button.buttonBacking) button.buttonBacking->color = selected ? activeColor : passiveColor;
    if (button.buttonImage) button.buttonImage->sprite = selected ? button.activeSprite : button.passiveSprite;
    if (button.buttonAnimator) button.buttonAnimator->SetBool("Selected", selected);
}

void MainMenuNavBar::CheckArmoryNotification() {
    // Both singletons must exist by the time the bar starts, since OnStart gets here through
    // NavButtonSelected. The badge is not watched between calls: after coins or gems change, it
    // stays as it was until the next call.
    CurrencyControl& wallet = *CurrencyControl::Instance();
    SetShown(armoryNotificationObject,
             WeaponLevelControl::Instance()->CanUpgradeAnyWeapon(wallet.CoinCount(), wallet.GemCount()));
}

}  // namespace vmag
