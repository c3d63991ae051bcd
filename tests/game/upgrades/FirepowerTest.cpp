/*
 * Measures upgrades by the health a target loses over equal spells of live fire. StatInPlayTest
 * fires at one target twice in the same level, raises a single stat in between and wants clearly
 * more damage. CoreInPlayTest reloads the level for each measurement, so that a new run starts
 * with the chosen weapon and what was bought for it. DamageTo itself lets the level run on, so
 * whatever has to count must be set before it is called.
 */
#include "game/armory/WeaponLevelControl.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/run/GameManager.h"
#include "game/upgrades/IntraLevelStatHolder.h"
#include "game/weapons/VMagIntraWeaponHolder.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "support/QuietLevelTest.h"
#include "support/Target.h"

namespace vmag {
namespace {

// What is earned in a run or bought before it, measured as the health that a standing enemy loses in the real level.
class FirepowerTest : public QuietLevelTest {
protected:
    static constexpr int kHitPoints = 1'000'000;

    Health& AddTarget(Vec2 fromHead, float radius = 0.4f) {
        return BuildTarget(*this, XY(Head()) + fromHead, radius, kHitPoints);
    }
    float DamageTo(const Health& target) {
        const int before = target.currentHealth;
        RunFor(4);
        return static_cast<float>(before - target.currentHealth);
    }
};

// Where an enemy has to stand to feel a stat.
enum class Spot { Ahead, Behind, Beside, Diagonal, Rebound };

struct StatCase {
    std::string stat;
    float raisedBy;
    Spot spot = Spot::Ahead;
    // A stat without which this one has nothing to work on.
    std::string needs = {};
    float neededAmount = 0;

    // gtest prints this name for a failing case instead of the raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const StatCase& c) { return out << c.stat; }
};

class StatInPlayTest : public FirepowerTest, public testing::WithParamInterface<StatCase> {
protected:
    static void Raise(const std::string& stat, float amount) {
        IntraLevelStatHolder::Instance->UpdateBaseValueEffect(stat, amount);
        IntraLevelStatHolder::OnLevelAction.Raise();
    }
    Health& PlaceTargets(Spot spot) {
        // Placed in every case. For Behind it blocks the lane, so the target at 3.5 gains when
        // shots pass through this one.
        Health& ahead = AddTarget({0, 2});
        switch (spot) {
            case Spot::Behind: return AddTarget({0, 3.5f});
            case Spot::Beside: return AddTarget({1.2f, 2.6f});
            case Spot::Diagonal: return AddTarget({1.5f, 4.5f}, 0.8f);
            case Spot::Rebound:
                // The shots that leave to the right come back across the machine's own lane.
                The<PlayerStats>().SetPosition({GameManager::Instance->XBounds.y - 0.8f, Head().y, 0});
                // Placed after the move, so these two follow the new head position while the first
                // target stays in the old lane. The small one stands between the machine and the
                // one returned.
                AddTarget({0, 1.5f}, 0.1f);
                return AddTarget({0, 6.5f}, 0.5f);
            default: return ahead;
        }
    }
};

TEST_P(StatInPlayTest, HurtsEnemiesMore) {
    const StatCase& c = GetParam();
    Step();
    The<VMagWeaponHolder>().DisableAllWeapons();
    The<PlayerStats>().Get<Health>()->currentHealth /= 4;
    ProjectileManager::Instance->headShotKillChance = 1;
    // Keeps chance crits out of the baseline, which would otherwise blur the comparison.
    IntraLevelStatHolder::Instance->GetStat("Crit Chance")->baseValue = 0;
    // Raised before the first measurement, so the gain is the tested stat's alone: Crit Damage is
    // compared with Crit Chance already up by 100.
    Raise(c.needs, c.neededAmount);
    const Health& target = PlaceTargets(c.spot);

    const float before = DamageTo(target);
    Raise(c.stat, c.raisedBy);
    // The factor leaves room for variation between the two spells: 100 before must become more
    // than 130.
    EXPECT_GT(DamageTo(target), 1.3f * before);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, StatInPlayTest,
    testing::Values(StatCase{"Base Damage", 50}, StatCase{"Attack Speed", 200}, StatCase{"Crit Chance", 100},
                    StatCase{"Crit Damage", 300, Spot::Ahead, "Crit Chance", 100}, StatCase{"Front Shot Damage", 200},
                    StatCase{"Front Shot Level", 2}, StatCase{"Diagonal Shot Level", 1, Spot::Diagonal},
                    StatCase{"Diagonal Shot Damage", 200, Spot::Diagonal, "Diagonal Shot Level", 1},
                    StatCase{"Burst Fire", 2}, StatCase{"Fury", 2000}, StatCase{"Rage", 300},
                    StatCase{"Ricochet Level", 1, Spot::Beside}, StatCase{"Headshot", 1},
                    StatCase{"BouncingBullet", 1, Spot::Rebound, "Diagonal Shot Level", 1},
                    StatCase{"Pierce", 1, Spot::Behind}));

class CoreInPlayTest : public FirepowerTest, public testing::WithParamInterface<int> {
protected:
    float DamageOfARunWith(int weaponID) {
        // Has to come before LoadLevel, as the new run takes its start weapon from it; the check
        // on currentWeaponID confirms that it did.
        WeaponLevelControl::Instance()->SetSpawnWeaponID(weaponID);
        LoadLevel();
        Step();
        The<VMagIntraWeaponHolder>().ClearAllWeapons();
        EXPECT_EQ(The<VMagWeaponHolder>().currentWeaponID, weaponID);
        return DamageTo(AddTarget({0, 2.5f}, 1));
    }
};

TEST_P(CoreInPlayTest, TheStartWeaponFiresAndHitsHarderForWhatWasBought) {
    // This reference is used across level loads, so the instance has to outlive them.
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    const int weaponID = GetParam();
    const float fresh = DamageOfARunWith(weaponID);
    EXPECT_GT(fresh, 0);
    rules.UpdateWeaponLevel(weaponID, 1);
    const float levelled = DamageOfARunWith(weaponID);
    EXPECT_GT(levelled, fresh);
    // The evolution comes on top of level 1, so each figure must beat the one before.
    rules.UpdateWeaponEvolution(weaponID, 1);
    EXPECT_GT(DamageOfARunWith(weaponID), levelled);
}

// Range leaves out its end, so the weapons are 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Armory, CoreInPlayTest, testing::Range(0, 3));

}  // namespace
}  // namespace vmag
