#pragma once

#include "game/armory/WeaponDisplay.h"

namespace vmag {

class Sprite;

// The armory screen: keeps the locks in step with the completed stages, fills the window of the selected weapon, and
// sells levels, evolutions and the start weapon.
class ArmoryHandler : public WeaponDisplay {
public:
    int ActiveWeapon = 0;
    int WeaponAmount = 3;

    Ref<Image> weaponNameImage;
    Ref<Label> weaponTitleText;
    Ref<Label> weaponROFText;
    Ref<Label> weaponLockedText;
    // Hiding the shadow's object hides the hint, so the text is its child.
    Ref<Label> reachLevelText;
    Ref<Label> reachLevelTextShadow;
    // Shown for a weapon with nothing left to buy.
    Ref<Object> maxedNotice;

    // These are by weapon id.
    std::vector<std::string> WeaponTitles;
    std::vector<Ref<Sprite>> WeaponNames;
    std::vector<Ref<Sprite>> WeaponSprites;
    // A weapon's pictures from its first evolution on; optional.
    std::vector<std::vector<Ref<Sprite>>> EvolvedSprites;
    std::vector<Ref<Sprite>> CornerLights;
    std::vector<Color> reachLevelColors;
    std::vector<Color> reachLevelShadowColors;
    std::vector<int> SpawnCosts;
    std::vector<std::string> weaponAnalyticNames;

    bool useFirebaseAnalytics = false;
    std::string weaponAnalyticEvolveEventTag = "weapon_evolve";
    std::string weaponAnalyticLevelIdentifier;
    std::string weaponAnalyticEvolveIdentifier;
    // The item names of the start weapons from 1 on.
    std::vector<std::string> weaponSelectionKeys = {"BlueCore_Spawn", "RedCore_Spawn"};

    // After each purchase of a level or a start weapon, and of an evolution.
    SceneEvent onBought;
    SceneEvent onEvolved;

    void CheckWeaponUnlocks();
    void UpdateStaticWindow(int weaponID);
    void UpdateReachLevelText(int weaponID, int wantedLevel);
    Ref<Sprite> WeaponSprite(int weaponID) const;

    void UpdateWeaponLevel(int byAmount);
    void UpdateWeaponEvolution(int byAmount);
    // Buys the weapon that the next run starts with; false when the coins fall short.
    bool UpdateSpawnWeapon(int ID);

    static void Describe(Type<ArmoryHandler>& type);

private:
    void OnStart() override { CheckWeaponUnlocks(); }
    int ShownWeapon() const override { return ActiveWeapon; }
    void Refresh() override { UpdateStaticWindow(ActiveWeapon); }
    void Check(Problems& problems) const;
};

// Announces a weapon that the completed stages have just unlocked.
class WeaponUnlockNotice : public Component {
public:
    struct WeaponInfo {
        std::string weaponName;
        Ref<Sprite> weaponSprite;

        static void Describe(Type<WeaponInfo>& type);
    };

    // The id of the first weapon that is announced, which is the first entry of `allWeapons`.
    int freeWeaponCount = 3;
    std::vector<WeaponInfo> allWeapons;
    Ref<Object> unlockNoticeWindow;
    Ref<Label> weaponNameText;
    Ref<Image> coreImage;
    Ref<Image> coreShadow;

    void CheckWeaponUnlock();
    // Shows nothing for a weapon without an entry.
    void DisplayWindow(int weaponID);

    static void Describe(Type<WeaponUnlockNotice>& type);

private:
    // Before the armory's own check unlocks the weapon without a word.
    bool StartsEarly() const override { return true; }
    void OnStart() override { CheckWeaponUnlock(); }
};

}  // namespace vmag
