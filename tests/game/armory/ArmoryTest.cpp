/*
 * Covers the armory from its rules up to its controls. WeaponLevelControl derives prices and
 * damage from the levels stored in Preferences, the panels buy levels and move the selection, and
 * the swipe controls carry a core into the slot. Installing a core has to reach the handler, the
 * weapon holder and the object tree alike, which ExpectInstalled checks together.
 */
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/armory/ArmoryHandler.h"
#include "game/armory/ArmoryPanel.h"
#include "game/armory/ArmoryScrollView.h"
#include "game/armory/ArmorySwipeSwitch.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/loot/CurrencyControl.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

class WeaponRulesTest : public SceneTest {
public:
    WeaponLevelControl& rules = BuildAsset<WeaponLevelControl>(R"(
        {LevelIdentifier: L, EvolveIdentifier: E, UnlockIdentifier: U, LevelLimit: 10, EvolveLimit: 2,
         CostExponent: 2, CostCoefficient: 10, CostVShift: 50,
         Weapons: [{Name: Gun, BaseDamage: 10, DamageIncreaseFactor: 1, WeaponMultiplier: 1.5, EvolveCost: 5,
                    EvolveCostIncreasePerLevel: 2.5, EvolutionBonusDamages: [7, 20], SubWeapons: [[0.5], [0.25]]}]})");
};

TEST_F(WeaponRulesTest, PricesAndDamageFollowLevelAndEvolution) {
    struct Case {
        int level, evolution, coins, gems, damage;
        bool atCap;
    };
    // Coins are 10 * level^2 + 50, raised to the next hundred: level 3 gives 140 and costs 200.
    // Gems are 5 + 2.5 * evolution with the fraction dropped, so 7.5 costs 7. The cap is 10 levels
    // for each stage reached, counting the first: 10, 20, 30.
    for (const Case& c : {Case{0, 0, 100, 5, 10, false}, Case{3, 0, 200, 5, 15, false}, Case{10, 0, 1100, 5, 25, true},
                          Case{19, 1, 3700, 7, 46, false}, Case{30, 2, 9100, 10, 82, true}}) {
        SCOPED_TRACE(c.level);
        rules.OverrideWeaponLevel(0, c.level);
        rules.OverrideWeaponEvolution(0, c.evolution);
        EXPECT_EQ(rules.GetWeaponLevelCost(0), c.coins);
        EXPECT_EQ(rules.GetWeaponEvolutionCost(0), c.gems);
        // Damage is 10 + 1.5 * level plus the bonuses of all evolutions so far: at level 30 and
        // evolution 2 that is 10 + 45 + 7 + 20 = 82. At level 3, 14.5 counts as 15.
        EXPECT_EQ(rules.GetWeaponDamage(0), c.damage);
        EXPECT_EQ(rules.IsWeaponAtMaxLevel(0), c.atCap);
    }
    // Still at the last case: 82 * 0.25 = 20.5 counts as 21. With both level and evolution at
    // their limits, no amount of money allows an upgrade.
    EXPECT_EQ(rules.GetSubWeaponDamage(0, 2), 21);
    EXPECT_FALSE(rules.CanUpgradeAnyWeapon(1'000'000, 1'000'000));
}

TEST_F(WeaponRulesTest, KeysExistFromTheFirstUseAndLevelsStopAtZero) {
    // Asking is enough to create the key, which is the weapon's name followed by the identifier.
    EXPECT_TRUE(rules.IsWeaponLocked(0));
    EXPECT_TRUE(Preferences::Has("GunU"));
    rules.UpdateWeaponLevel(0, -5);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Preferences::GetInt("GunL", -1), 0);
}

TEST_F(WeaponRulesTest, ARecordOverwritesItsRow) {
    // The record replaces both the base damage of 10 and the first bonus of 7, hence 40 + 3.
    rules.WeaponsArray = {BuildAsset<Beamable::Weapon>("weaponStat: {baseDamage: 40, dmgFactor: 1, evo1: 3}")};
    rules.OverrideWeaponEvolution(0, 1);
    EXPECT_EQ(rules.GetWeaponDamage(0), 43);
}

using ArmoryTest = InterfaceTest;

TEST_F(ArmoryTest, PanelsInTheCellsBuyAndStepBetweenWeapons) {
    // One object plays several parts here, as "." refers to the object itself. The cell is
    // inactive because it serves as the template for the cells of the view.
    Build(R"(
        - name: Cell
          active: false
          components:
            ArmoryCell: {aPanel: .}
            ArmoryPanel: {weaponLevelText: ., weaponSpawnToggle: ., nextPanelButton: ./Next}
            Label: {}
            Toggle: {}
          children: [{name: Next, components: {Button: {}}}]
        - name: Armory
          components:
            ArmoryHandler: {}
            Scroller: {}
            ArmoryScrollView: {scroller: ., cellContainer: ., cellTemplate: /Cell})");
    Step();
    ArmoryScrollView& view = *Find<ArmoryScrollView>();
    ASSERT_EQ(Count(view.armoryPanels), 3);
    ArmoryPanel& second = *view.armoryPanels[1];
    EXPECT_FALSE(view.armoryPanels[2]->nextPanelButton->Owner().IsActive());

    // The coins pay for exactly one level, so the second purchase must change nothing.
    CurrencyControl::Instance()->OverrideCoins(WeaponLevelControl::Instance()->GetWeaponLevelCost(1));
    second.UpdateWeaponLevel(1);
    second.UpdateWeaponLevel(1);
    EXPECT_EQ(second.weaponLevelText->text, "Level 1");

    second.SetSpawnWeapon(true);
    EXPECT_TRUE(second.weaponSpawnToggle->IsOn());
    for (const int expected : {1, 2}) {
        // The step counts from the selected cell, not from the panel it is called on: the same
        // panel leads to 1 and then to 2.
        second.SelectOtherPanel(1);
        EXPECT_EQ(view.context.SelectedIndex, expected);
    }
    // Three cells end at index 2, and a choice beyond them leaves the selection alone.
    view.SelectCell(3);
    EXPECT_EQ(view.context.SelectedIndex, 2);
}

class CoreSwitchTest : public InterfaceTest {
public:
    // The preview with a slot at the origin, and this beside it.
    void BuildArmory(const std::string& control) {
        Build(
            "[{template: weapons/preview, components: {ArmoryHandler: {}}, set: {Shots/EffectPooler.ItemsToPool: "
            "[[Needle, 1, shots/needle], [Shell, 1, shots/shell], [SwitchWeaponEffect, 1, effects/hit_spark]]}},"
            "{name: Slot}, " +
            control + "]");
        Step(5);
    }
    // Converts a distance in the world into pointer movement and keeps the pointer down, so the
    // caller can look at the strip before it calls Release.
    void DragBy(const CoreStrip& strip, float units) {
        Press({1000, 900});
        MoveBy({units / strip.sensitivity, 0}, 20);
    }
    void ExpectInstalled(int weaponID) {
        EXPECT_EQ(Find<ArmoryHandler>()->ActiveWeapon, weaponID);
        EXPECT_EQ(Find<VMagWeaponHolder>()->currentWeaponID, weaponID);
        EXPECT_TRUE(Find<VMagWeaponHolder>()->isFiring);
        EXPECT_EQ(FindNamed(fmt::format("Core{}", weaponID))->Parent()->name, "Slot");
    }
};

TEST_F(CoreSwitchTest, TheStripPullsOneCoreOutAndSnapsTheNearestIn) {
    BuildArmory(
        R"({name: Strip, children: [{name: Core0}, {name: Core1, position: [2, 0]}, {name: Core2, position: [4, 0]}],
        components: {ArmorySwipeSwitch: {playerCoreSlot: /Slot, cores: [[./Core0], [./Core1], [./Core2]], snapThreshold: 0.3,
        uninstallSensitivity: 1, initialSnapSpeed: 2, maxSnapSpeed: 6, coreInitialSnapSpeed: 30, coreMaxSnapSpeed: 60,
        fireSelectedWeapon: true}}})");
    ExpectInstalled(0);
    // Core0 is now 1.3 from the slot, beyond its limit of 1, so firing stops. Core1 is 0.7 away
    // and the nearest, which draws the strip on to -2.
    DragBy(*Find<ArmorySwipeSwitch>(), -1.3f);
    EXPECT_FALSE(Find<VMagWeaponHolder>()->isFiring);
    Release();
    RunFor(1);
    ExpectInstalled(1);
    EXPECT_NEAR(FindNamed("Strip")->Position().x, -2, 0.01);
}

TEST_F(CoreSwitchTest, TheOldStripDampsALongDragAndInstallsWhereItRests) {
    BuildArmory(R"({name: Strip, children: [{name: Core0}, {name: Core1}, {name: Core2}],
        components: {ArmorySwipeSwitchOld: {swipeObject: ., playerCoreTransform: /Slot, cores: [./Core0, ./Core1, ./Core2],
        initialSnapSpeed: 2, maxSnapSpeed: 6}}})");
    DragBy(*Find<ArmorySwipeSwitchOld>(), -4);
    // The strip follows only 3.5 of the 4 units, and the core installed afterwards is the next
    // one, not the last.
    EXPECT_NEAR(FindNamed("Strip")->Position().x, -3.5, 0.01);
    Release();
    RunFor(1);
    ExpectInstalled(1);
}

TEST_F(CoreSwitchTest, ASingleCoreInstallsItselfNearTheSlot) {
    BuildArmory(R"({name: Core2, position: [0, -2],
        components: {ArmoryCoreV2: {playerCoreSlot: /Slot, snapThreshold: 1, uninstallThreshold: 1}}})");
    ArmoryCoreV2& core = *Find<ArmoryCoreV2>();
    // The core starts 2 away from the slot, outside its threshold of 1, and must not snap yet. At
    // a distance of exactly 1 it does.
    core.Initialize(2, 2, 6);
    EXPECT_FALSE(core.isInSlot);
    core.SetPosition({0, -1, 0});
    RunFor(1);
    ExpectInstalled(2);
    // A weak pull leaves the core installed, a stronger one takes it out.
    EXPECT_FALSE(core.UninstallAttempt(10));
    EXPECT_TRUE(core.UninstallAttempt(30));
}

}  // namespace
}  // namespace vmag
