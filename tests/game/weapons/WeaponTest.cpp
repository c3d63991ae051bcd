/*
 * Fires the player's weapons at targets that stand still and checks damage, timing, number of
 * shots and direction. Mount sets up the shipped guns with both silent, after which a test changes
 * stats or fields, switches firing on and lets time run. Other tests build a single weapon from a
 * short description, so that its numbers are known. Damage is read as the health a target has
 * lost, and shots are counted among the active projectiles.
 */
#include "engine/platform/Preferences.h"
#include "engine/render/LineRenderer.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/projectiles/PlayerProjectile.h"
#include "game/projectiles/Projectile.h"
#include "game/weapons/IRunnerAbilities.h"
#include "game/weapons/Turret.h"
#include "game/weapons/VMagIntraWeapon2.h"
#include "game/weapons/VMagIntraWeaponHolder.h"
#include "game/weapons/VMagLaserWeapon.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "game/weapons/VormagantAutoFire.h"
#include "support/ShootingRangeTest.h"

namespace vmag {
namespace {

class WeaponTest : public ShootingRangeTest {
public:
    // The shipped guns on a machine of 100 health, both silent.
    void Mount() {
        machine =
            Build("{position: [0, -4], components: {Health: {maxHealth: 100}}, children: [{template: player/guns}]}");
        runGun = machine->GetInChildren<VMagIntraWeaponHolder>();
        core = machine->GetInChildren<VMagWeaponHolder>();
        runGun->SetFire(false);
        core->SetFiring(false);
        Step();
    }

    // These stay empty until Mount has run, so a test calls it before touching them.
    Ref<Object> machine;
    Ref<VMagIntraWeaponHolder> runGun;
    Ref<VMagWeaponHolder> core;
};

TEST_F(WeaponTest, TheRunGunFollowsItsStatsAndTheMachinesHealth) {
    struct Case {
        float attackSpeed, fury, rage;
        int health;
        float delay;
        int front, diagonal;
    };
    // Attack speed 100 halves the delay of 0.5. Fury strengthens attack speed by the share of
    // health missing: at 50 of 100 health it is 100 * 1.5 = 150, and 0.5 / 2.5 = 0.2. With no
    // attack speed it has nothing to strengthen. Rage does the same for damage: at 25 health 10 *
    // 1.75 = 17.5, rounded to 18, and the diagonal 5.5 * 1.75 = 9.6 becomes 10. Negative attack
    // speed does not slow the gun.
    const Case cases[] = {
        {0, 0, 0, 100, 0.5f, 10, 6},     {100, 100, 100, 100, 0.25f, 10, 6}, {100, 100, 0, 50, 0.2f, 10, 6},
        {0, 100, 100, 25, 0.5f, 18, 10}, {-100, 0, 0, 100, 0.5f, 10, 6},
    };
    Mount();
    VMagIntraWeapon2& gun = *runGun->allWeapons.at(0);
    // Pins the base delay, so that the table does not depend on the shipped value.
    gun.baseShootDelay = 0.5f;
    for (const Case& c : cases) {
        runGun->UpdateWeaponStat({.baseDamge = 10,
                                  .attackSpeed = c.attackSpeed,
                                  .frontDamage = 100,
                                  .diagonalDamage = 55,
                                  .furyLevel = c.fury,
                                  .rageLevel = c.rage});
        // Health is written directly, without a hit, so the step is needed for the gun to work out
        // its numbers again.
        machine->Get<Health>()->currentHealth = c.health;
        Step();
        EXPECT_FLOAT_EQ(gun.shootDelay, c.delay);
        EXPECT_EQ(std::pair(gun.frontShotDamage, gun.diagonalShotDamage), std::pair(c.front, c.diagonal));
    }
}

TEST_F(WeaponTest, ABurstFiresEveryMuzzleOfItsLevelsWithTheHoldersModifiers) {
    Mount();
    // A critical chance above 100 makes each hit critical, so 10 becomes 15 at 150 per cent. Front
    // level 99 is beyond the list and falls back to its last entry. The burst count loses its
    // fraction and gives 3 shots per muzzle.
    runGun->UpdateWeaponStat({.baseDamge = 10,
                              .critChance = 101,
                              .critDamage = 150,
                              .frontDamage = 100,
                              .frontShotLevel = 99,
                              .diagonalDamage = 100,
                              .diagonalShotLevel = 1,
                              .burstCount = 3.7f});
    runGun->modifierList.AddModifier({TagName::Bounce, 1});
    runGun->UpdateProjectileBehavior();
    RunFor(1);
    runGun->SetFire(true);
    ASSERT_TRUE(RunUntil([] { return !Manager().activeProjectiles.empty(); }, 1));
    // Firing stops as soon as the first shots are out, so no second burst can begin. The one under
    // way still finishes in the time that follows.
    runGun->SetFire(false);
    RunFor(0.3f);

    const auto& gun = *runGun->allWeapons.at(0).As<VMagIntraProjectileWeapon2>();
    const int muzzles =
        Count(gun.frontShootingPoints.back().shootPoints) + Count(gun.diagonalShootingPoints.at(1).shootPoints);
    EXPECT_EQ(Count(Manager().activeProjectiles), 3 * muzzles);
    for (const Ref<Projectile>& shot : Manager().activeProjectiles) {
        EXPECT_EQ(shot->currentDamage, 15);
        EXPECT_EQ(shot->LevelOf(TagName::Bounce), 1);
        EXPECT_NEAR(shot->Position().z, 0, 1e-4f);
    }
}

TEST_F(WeaponTest, EveryLevelEvolutionAndSuperModeOfEveryWeaponIsFelt) {
    Mount();
    Health& wall = AddTarget(0, 2, 3);
    core->SetFiring(true);
    // Outlasts the 22.5 seconds of a measurement, so super mode cannot run out halfway.
    core->superDuration = 100;
    const auto damageOverTime = [&] {
        // Lets shots of the previous setting land and the new one get going before anything is
        // counted.
        RunFor(2.5f);
        int damage = 0;
        for (int second = 0; second < 20; ++second) {
            // Refilled every second, so that the strongest weapons cannot exhaust the target and
            // make the sum level off.
            wall.currentHealth = kTargetHealth;
            RunFor(1);
            damage += Lost(wall);
        }
        return damage;
    };
    for (int id = 0; id < 3; ++id) {
        // Starts again at zero for each weapon, so weapons are not compared with each other. Level
        // 1 only has to do some damage, and each later step has to beat the one before.
        int weaker = 0;
        const auto expectStronger = [&](std::string_view step) {
            const int damage = damageOverTime();
            EXPECT_GT(damage, weaker) << "weapon " << id << ", " << step;
            weaker = damage;
        };
        core->SwitchToNewWeapon(id);
        for (int level = 1; level <= 8; ++level) {
            core->SetWeaponLevel(level, false);
            expectStronger(fmt::format("level {}", level));
        }
        for (int evolution = 1; evolution <= 2; ++evolution) {
            WeaponLevelControl::Instance()->OverrideWeaponEvolution(id, evolution);
            // The override takes effect on a switch, so the same weapon is chosen again. Evolution
            // 1 then has two active guns and evolution 2 has three.
            core->SwitchToNewWeapon(id);
            EXPECT_EQ(std::ranges::count_if(core->allWeapons, [](auto gun) { return gun->isWeaponActive; }),
                      evolution + 1);
            expectStronger("evolution");
        }
        core->SetSuper(true);
        expectStronger("super mode");
        // Super mode outlives a switch of weapons, so without this the next weapon would begin
        // with it.
        core->SetSuper(false);
    }
}

TEST_F(WeaponTest, TheStartWeaponIsClampedAndUsedOnceButNotByTheArmory) {
    // Past the last weapon, which has ID 2.
    Preferences::SetInt("P_SpawnWeaponID", 7);
    // Built before Mount on purpose: if the preview used up the preference, the guns below would
    // get weapon 0 instead of 2.
    Object& preview = Build("{template: weapons/preview}");
    Step();
    EXPECT_EQ(preview.Get<VMagWeaponHolder>()->allWeapons.at(0)->weaponLevel, 8);

    Mount();
    EXPECT_EQ(core->currentWeaponID, 2);
    EXPECT_EQ(Preferences::GetInt("P_SpawnWeaponID"), 0);
    core->ChangeWeaponLevel(-5);
    // The holder's level may sink to 0, but the weapon itself stays at 1 at the least.
    EXPECT_EQ(std::pair(core->currentLevel, core->allWeapons.at(0)->weaponLevel), std::pair(0, 1));
    core->ChangeWeaponLevel(50);
    EXPECT_EQ(core->currentLevel, 8);
}

TEST_F(WeaponTest, SuperModeCountsOnlyFiringTimeAndSurvivesASwitch) {
    Mount();
    core->superDuration = 1;
    core->SetSuper(true);
    // Twice the duration passes in silence and must not be charged against super mode.
    RunFor(2);
    core->SwitchToNewWeapon(2);
    RunFor(1);
    EXPECT_TRUE(FindAll<PlayerProjectile>().empty());
    EXPECT_TRUE(core->allWeapons.at(0)->isSuper);
    core->SetFiring(true);
    // Just over the duration, this time while firing.
    RunFor(1.1f);
    EXPECT_FALSE(core->allWeapons.at(0)->isSuper);
}

TEST_F(WeaponTest, AGatlingRestsAfterEachPulse) {
    const Object& object = Build(R"(
      rotation: [-90, 0, 0]
      components:
        VMagGatlingWeapon: {defaultProjectileName: Needle, pulseDelay: 2, isUsingSpread: true, spreadMaxAngle: 1,
                            levelInfos: [{shootingPoints: [.], shootDelay: 0.05}]})");
    VMagWeapon& gun = *object.Get<VMagWeapon>();
    gun.Initialize(1);
    // With one damage per hit, the health lost is the number of hits.
    gun.baseAttackDamage = 1;
    const Health& target = AddTarget(0, 2, 1);
    RunFor(1);
    const int firstPulse = Lost(target);
    EXPECT_THAT(firstPulse, testing::AnyOf(3, 4, 5));
    // Still within the pulse delay of 2 seconds, so nothing may be added. The second after that
    // brings the next pulse.
    RunFor(1);
    EXPECT_EQ(Lost(target), firstPulse);
    RunFor(1);
    EXPECT_GE(Lost(target), firstPulse + 3);
}

TEST_F(WeaponTest, ABeamStopsOrPiercesAndIsHiddenWhileSilent) {
    Mount();
    core->SwitchToNewWeapon(1);
    VMagLaserWeapon& laser = *core->allWeapons.at(0).As<VMagLaserWeapon>();
    // Equal bounds take the variation out of the damage, so the losses can be compared exactly.
    laser.minDamageScale = laser.maxDamageScale = 1;
    laser.baseAttackDamage = 100;
    laser.laserInfos.at(0).damageRatio = 0;
    laser.piercingFactor = 0.5f;
    const Health* column[] = {&AddTarget(0, 0), &AddTarget(0, 2), &AddTarget(0, 6)};
    const auto losses = [&] { return std::vector({Lost(*column[0]), Lost(*column[1]), Lost(*column[2])}); };

    core->SetFiring(true);
    // Long enough for one tick of damage and too short for a second.
    RunFor(laser.damageTick + 0.05f);
    EXPECT_EQ(losses(), std::vector({100, 0, 0}));
    ASSERT_EQ(Count(FindAll<LineRenderer>()), 1);
    // The beam ends at the near side of the target at y = 0 and not at its centre.
    EXPECT_NEAR(Find<LineRenderer>()->points.at(1).y, -0.3f, 0.02f);

    laser.isPiercing = true;
    // The second tick adds 100 to the first target. The next one behind it gets 100 * 0.5 = 50.
    RunFor(laser.damageTick);
    EXPECT_EQ(losses(), std::vector({200, 50, 0})) << "the last one is above the screen";

    core->SetFiring(false);
    // No step runs in between, so the beam has to vanish within the call that silences it.
    EXPECT_FALSE(Find<LineRenderer>());
    EXPECT_FALSE(laser.laserEnds.at(0)->IsActive());
}

TEST_F(WeaponTest, DronesKeepTheirSideAndTurretsFireWhileAllowed) {
    const Health& left = AddTarget(-1, 0);
    const Health& right = AddTarget(2, 0);
    Build(R"(
      - {position: [0, -3], components: {DroneManager: {droneTrackingPoint: ., droneOffset: [1, 0, 0], droneLerpSpeed: 20}}}
      - components:
          DroneMovement: {droneSide: Left}
          VMagDroneWeapon: {defaultProjectileName: Pellet, baseAttackDamage: 6,
                            BaseFiringLevel: {shootingPoints: [./Muzzle], shootDelay: 0.45}}
        children: [{name: Muzzle, rotation: [-90, 0, 0]}]
      - position: [2, -3]
        rotation: [-90, 0, 0]
        components:
          Turret: {projectileName: Pellet, shootPoints: [.], turretDamage: 8, shootDelay: 0.6, initialDelay: 0.3,
                   movingDelay: 0.3})");
    // The drone belongs one unit to the left of its tracking point, which puts it below the target
    // at x = -1. The turret has not been allowed to fire yet, so the right target must be
    // untouched.
    RunFor(1);
    EXPECT_GT(Lost(left), 0);
    EXPECT_EQ(Lost(right), 0);

    Turret& turret = *Find<Turret>();
    turret.SetFiring(true);
    Step();
    // Permission lasted a single step. The shot it set off still arrives, and the second that
    // follows must not bring another.
    turret.SetFiring(false);
    RunFor(1);
    EXPECT_EQ(Lost(right), turret.turretDamage);
}

TEST_F(WeaponTest, ASecondTurretPickupRestartsTheFirst) {
    const Health& target = AddTarget(0, 2);
    auto& abilities = BuildWith<IRunnerAbilities>(
        "{TurretDuration: 3, TurretAttackSpeed: 1, TurretBulletTag: Needle, TurretBase: .}");
    abilities.StartTurret();
    RunFor(1.5f);
    abilities.StartTurret();
    // One shot has landed in the first 1.5 seconds, and its damage serves as the unit for the
    // total.
    const int oneShot = Lost(target);
    RunFor(5);
    EXPECT_GT(oneShot, 0);
    // The second pickup gives a full 3 seconds from its own start, so three more shots follow at
    // one per second. The time left from the first is not added.
    EXPECT_EQ(Lost(target), (1 + 3) * oneShot);
    EXPECT_FALSE(abilities.TurretOn);
}

// Two padded shots stand half the padding to either side. With angles the side shots lean 5 + 10 =
// 15 degrees, and the next pair 25, set one unit lower if the vertical offset is on. In the last
// case level 3 is below AngleAfterLevel, so its shots stay straight and spread sideways by the
// padding.
TEST_F(WeaponTest, AutoFireSpreadsItsVolleyByLevel) {
    // Each shot as (x, y, degrees to the right).
    const std::pair<const char*, std::vector<Vec3>> cases[] = {
        {"FiringLevel: 2, UsePaddingOnLevel: true", {{0.5f, 0, 0}, {-0.5f, 0, 0}}},
        {"FiringLevel: 3, UseAngleOnLevel: true", {{0, 0, 0}, {0, 0, -15}, {0, 0, 15}}},
        {"FiringLevel: 4, UseAngleOnLevel: true, UseVerticalOffsetOnLevel: true",
         {{0, 0, 15}, {0, 0, -15}, {0, -1, 25}, {0, -1, -25}}},
        {"FiringLevel: 3, UseAngleOnLevel: true, OnlyAngleAfterCertainLevel: true, AngleAfterLevel: 4, "
         "UseVerticalOffsetOnLevel: true",
         {{0, 0, 0}, {-1, -1, 0}, {1, -1, 0}}},
    };
    for (const auto& [fields, expected] : cases) {
        auto& gun = BuildWith<VormagantAutoFire>(
            fmt::format("{{ProjectileTag: Needle, FirePosition: ., FirePositionPadding: 1, FireVerticalOffset: 1, "
                        "FireAngleAwayFromCenter: 5, FireAngleIncrease: 10, {}}}",
                        fields));
        // Turns the gun's forward direction up the screen, which the expected angles count as 0.
        gun.Owner().SetEuler({-90, 0, 0});
        gun.Fire();
        std::vector<Vec3> shots;
        for (const Ref<PlayerProjectile>& shot : FindAll<PlayerProjectile>()) {
            // Heading is measured from the x axis, so subtracting it from 90 makes straight up 0
            // and right positive.
            shots.emplace_back(XY(shot->Position()), Round(90 - Heading(XY(shot->currentDirection))));
            // Takes the shot out of the scene, or the next case would find it again among its own.
            shot->Owner().SetActive(false);
        }
        EXPECT_THAT(shots, testing::UnorderedElementsAreArray(expected)) << fields;
    }
}

TEST_F(WeaponTest, ARepeatedSuperAttackStillReturnsToTheEarnedLevel) {
    auto& gun = BuildWith<VormagantAutoFire>(
        "{ProjectileTag: Needle, FirePosition: ., SuperAttackLevel: 9, SuperAttackLength: 1}");
    gun.ActivateSuperAttack();
    // Levelling up during the attack raises the earned level from 1 to 2, while the gun keeps
    // firing at 9.
    gun.LevelUp();
    RunFor(0.6f);
    gun.ActivateSuperAttack();
    RunFor(0.6f);
    // 1.2 seconds in, the first attack would be over, so the second must have started the length
    // anew. It must also not have taken the 9 for the level to return to.
    EXPECT_EQ(gun.FiringLevel, 9);
    RunFor(0.6f);
    EXPECT_EQ(gun.FiringLevel, 2);
}

}  // namespace
}  // namespace vmag
