#pragma once

#include "game/armory/WeaponDisplay.h"

namespace vmag {

class ArmoryHandler;
class ArmoryScrollView;
class Toggle;

// One weapon's figures and buttons inside its carousel cell, for an armory without the shared window.
class ArmoryPanel : public WeaponDisplay {
public:
    Ref<ArmoryHandler> armoryHandler;
    Ref<ArmoryScrollView> aScrollView;
    // -1 until it is set up.
    int WeaponID = -1;
    Ref<Button> previousPanelButton;
    Ref<Button> nextPanelButton;
    Ref<Toggle> weaponSpawnToggle;
    Ref<Image> cornerLElement;
    Ref<Image> cornerRElement;
    Ref<Image> nameElement;
    Ref<Image> coreElement;

    void SetupPanel(int ID);
    void RefreshAllValues();
    void SetActive() { RefreshAllValues(); }
    void SelectPanel();
    // Steps to a neighbour; a panel that is not selected selects itself instead.
    void SelectOtherPanel(int idMod);

    void UpdateWeaponLevel(int byAmount) { BuyLevels(byAmount); }
    void UpdateWeaponEvolution(int byAmount) { BuyEvolutions(byAmount); }
    // Free of charge. Turning it off does nothing.
    void SetSpawnWeapon(bool toSet);

    static void Describe(Type<ArmoryPanel>& type);

private:
    int ShownWeapon() const override { return WeaponID; }
    void Refresh() override { RefreshAllValues(); }
};

}  // namespace vmag
