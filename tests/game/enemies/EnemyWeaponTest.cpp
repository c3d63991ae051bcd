/*
 * Fires enemy weapons, missiles, lasers and hazards at the still machine and checks when each one
 * warns, strikes and goes away. Tests start an attack, run time to a moment inside a phase and
 * look at the damage, the shots in flight or the objects that are active. Shots that merely need
 * counting have speed 0, so they stay where they were fired. Because shots and markers are pooled,
 * checks are also made after an attack is over, when leftovers would show.
 */
#include "BattleTest.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/DamageZone.h"
#include "game/enemies/EnemyEventManager.h"
#include "game/enemies/EnemyLaser.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/H_HazardController.h"
#include "game/enemies/H_HazardInScene.h"
#include "game/enemies/IRunnerEnemyProjectile.h"
#include "game/enemies/IRunnerWarning.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/waves/W_Wave.h"

namespace vmag {
namespace {

using EnemyWeaponTest = BattleTest;

TEST_F(EnemyWeaponTest, ShooterAimsChargesAndHits) {
    IRunnerEnemy& enemy = Launch("AimedEnemy", {2, 2});
    enemy.FireWeapons();
    // The enemy is still charging: nothing has been fired, yet it must already refuse another
    // order.
    RunFor(0.7f);
    EXPECT_EQ(ShotsInFlight(), 0);
    EXPECT_FALSE(enemy.IsReadyToFireWeapons());
    RunFor(2);
    EXPECT_EQ(MachineDamage(), 15);
    EXPECT_TRUE(enemy.IsReadyToFireWeapons());
}

TEST_F(EnemyWeaponTest, LaserHurtsThroughInvincibilityAndDiesWithItsOwner) {
    // Outlasts the whole test, so the damage below is done in spite of it.
    PlayerStats::Instance->SetInvincible(30);
    IRunnerEnemy& enemy = Launch("LaserEnemy", {1.5f, 2});
    enemy.FireWeapons();
    ASSERT_TRUE(RunUntil([] { return MachineDamage() > 0; }, 2));
    EXPECT_EQ(MachineDamage(), 5);

    enemy.KillEnemy(false, false);
    // The owner died in the middle of its attack, so the next enemy of this kind must start out
    // idle. It stands right above the machine, where a beam left burning would push the damage
    // past 5.
    EXPECT_TRUE(Launch("LaserEnemy", {0, 2}).IsReadyToFireWeapons());
    RunFor(1);
    EXPECT_EQ(MachineDamage(), 5);
}

TEST_F(EnemyWeaponTest, BarrierStopsShotsOnlyWhileItIsUp) {
    auto& bolt = BuildAsset<ProjectileSet>("{isPlayerProjectile: true, colliderScale: 0.05, damage: 5}");
    const IRunnerEnemy& enemy = Launch("ShieldEnemy", {0, 2});
    // The first bolt meets the barrier and costs nothing. The second is fired 2.2 seconds later,
    // with the barrier down, and takes 5.
    for (const int left : {40, 35}) {
        Projectile::Fire(bolt, kZero, FromEuler(-90, 90, 90));
        RunFor(2.2f);
        EXPECT_EQ(enemy.health->currentHealth, left);
    }
}

TEST_F(EnemyWeaponTest, MortarLeavesAZoneThatHitsOnce) {
    // A shell scattered to a point behind the machine would strike it on the way.
    ProjectileManager::Instance->explosionRandomRange = {0, 0};
    Custom(R"(set: {IRunnerEnemy.CanShoot: true, IRunnerEnemy.TokensRequired: 1},
              children: [{rotation: [90, 90, 90], components: {EnemyProjectileWeapon:
                          {projectileSet: enemy_shots/mortar, shootingPoints: [.]}}}])")
        .FireWeapons();
    ASSERT_TRUE(RunUntil([] { return bool(Find<DamageZone>()); }, 3));
    // The zone is there but has not hit yet, so the shell itself did no harm.
    EXPECT_EQ(MachineDamage(), 0);
    // Read now because the zone will be gone later, and rounded up because health is a whole
    // number.
    const int damage = CeilToInt(Find<DamageZone>()->damagePerSec);
    RunFor(3);
    EXPECT_GT(damage, 0);
    EXPECT_EQ(MachineDamage(), damage);
    EXPECT_FALSE(Find<DamageZone>());
}

TEST_F(EnemyWeaponTest, OwnWeaponsTakeTurnsAndSkipDisabledOnes) {
    Custom(R"(children: [{name: Muzzle, rotation: [90, 90, 90]}],
              components: {IRunnerEnemyWaveBehaviour: {ShootAtPlayer: true, Weapons: [
                &gun {projectileSet: {speed: 0}, ShootingPoints: [./Muzzle], InitialShootDelay: [0.9, 0.9], MinMaxFireRate: [0.9, 0.9]},
                {<<: *gun, Enabled: false},
                {<<: *gun, ShootingPoints: [./Muzzle, ./Muzzle], BurstAmount: 3, BurstDelay: 0.01}]}})");
    RunFor(0.5f);
    // The first gun adds 1 shot a turn; the last adds 3 bursts from 2 muzzles, or 6. Taking turns
    // gives 1, 7, 8 and 14. The disabled gun adds no shots and takes no turn.
    for (const int total : {1, 7, 8, 14}) {
        RunFor(1);
        EXPECT_EQ(ShotsInFlight(), total);
    }
}

TEST_F(EnemyWeaponTest, OwnLaserChargesBurnsAndGlowsOnceTheIntroIsOver) {
    IRunnerEnemy& enemy = Custom(R"(
        children: [{name: Charge, active: false}, {name: Glow, active: false},
                   {name: Beam, active: false, layer: EnemyShot, components: {DamageArea: {}, BoxCollider: {size: [0.2, 16]}}}],
        components: {IRunnerEnemyWaveBehaviour: {ShootAtPlayer: true, Weapons: [
          {isLaser: true, laserObjects: [./Charge, ./Beam, ./Glow], damageArea: ./Beam, InitialShootDelay: [1, 1],
           ChargeTime: 0.5, laserShootDuration: 1, laserDamageAmount: 7, laserDamageTick: 0.4}]}})");
    enemy.SetIntroCompletion(false);
    // Time spent in the intro must not set the laser off.
    RunFor(2);
    enemy.SetIntroCompletion(true);
    // The samples fall at 0.3, 0.8, 1.8 and 2.8 seconds. The charge lasts until 0.5 and the beam
    // until 1.5, then the glow holds until the next charge. Exactly one of the three objects may
    // be active at a time.
    for (const auto& [seconds, phase] : {std::pair{0.3f, "Charge"}, {0.5f, "Beam"}, {1.f, "Glow"}, {1.f, "Charge"}}) {
        RunFor(seconds);
        for (const std::string name : {"Charge", "Beam", "Glow"})
            EXPECT_EQ(enemy.Owner().FindChild(name)->IsActive(), name == phase) << name << " in " << phase;
    }
    // One second of beam has room for two full ticks of 0.4 seconds, and the second charge has not
    // fired yet.
    EXPECT_EQ(MachineDamage(), 2 * 7);
}

TEST_F(EnemyWeaponTest, DirectShotChargesOnceAndFliesAsItsPointIsTurned) {
    IRunnerEnemy& enemy = Custom(R"(children: [{name: Muzzle, rotation: [90, 90, 90]}],
        components: {IRunnerEnemy: {CanShoot: true, TokensRequired: 1, ProjectileTag: BossShot, shootingPoint: ./Muzzle}})");
    enemy.Shoot(0.5f, 1);
    RunFor(0.4f);
    // Comes during the charge and must be ignored: it may neither fire at once nor add a second
    // shot when the charge ends.
    enemy.Shoot(0, 1);
    EXPECT_FALSE(Find<EnemyProjectile>());
    RunFor(0.2f);
    EXPECT_FALSE(enemy.IsCharging);
    ASSERT_EQ(Count(FindAll<EnemyProjectile>()), 1);
    // Gives the shot a damage of its own, so that the 4 points can be traced to it.
    Find<EnemyProjectile>()->attackDamage = 4;
    EXPECT_TRUE(RunUntil([] { return MachineDamage() == 4; }, 4));
}

TEST_F(EnemyWeaponTest, SequenceWaitsOnceThenFiresOnCommand) {
    IRunnerEnemy& enemy = Custom(R"(
        children: [{name: Gun, components: {EnemyProjectileWeapon:
                    {projectileSet: {speed: 0}, shootingPoints: [.], weaponAttributes: {fireRate: 4}}}}],
        components: {IRunnerEnemy: {eventManager: ., CanShoot: true, TokensRequired: 1},
                     EnemyEventManager: {allRegularEvents: [
                       {eventType: Wait, onlyOnce: true, durationRange: [1, 1]},
                       {weapon: ./Gun, patternControlled: true, durationRange: [0.6, 0.6]}]}})");
    // One command runs the sequence: a wait of 1 second, then the gun for 0.6 seconds, which fires
    // twice. The long run afterwards shows that a gun under pattern control does not carry on by
    // itself.
    enemy.Shoot(0, 1);
    RunFor(0.95f);
    EXPECT_EQ(ShotsInFlight(), 0);
    RunFor(3);
    EXPECT_EQ(ShotsInFlight(), 2);
    // The wait was for the first time only. Had it been repeated, no new shot could have appeared
    // within 0.7 seconds.
    enemy.Shoot(0, 1);
    RunFor(0.7f);
    EXPECT_EQ(ShotsInFlight(), 4);
}

TEST_F(EnemyWeaponTest, SequenceOfAimingAloneTurnsAndDoesNotHang) {
    // The one event has neither a weapon nor a duration, so the sequence has nothing to wait for.
    // That RunFor returns at all is part of the check.
    const IRunnerEnemy& enemy = Custom(R"(components: {IRunnerEnemy: {eventManager: .}, EnemyEventManager:
        {enemyTransform: ., allRegularEvents: [{eventType: AimPlayer, isAimingPlayer: true, aimSpeed: 20}]}})");
    enemy.Owner().SetPosition({2, -1, 0});
    RunFor(1);
    // From (2, -1) the machine at (0, -3) lies down and to the left, at 225 degrees. An unturned
    // enemy faces down, at 270, so it has to turn by -45, read back as 315.
    EXPECT_NEAR(enemy.Owner().Euler().z, 315, 0.5f);
}

TEST_F(EnemyWeaponTest, MissileWarnsTracksFallsAndStrikes) {
    Object& object = *EnemyPooler::SharedInstance->GetPooledObject("TrackingMissile");
    auto& missile = *object.Get<IRunnerEnemyProjectile>();
    // Above the upper bound of 5, where the missile waits out its delay of 2 seconds while the
    // marker follows the machine from x = 2 to 0.
    object.SetPosition({2, 6.8f, 0});
    missile.SetFollowingPlayer(true, 3);
    missile.SetMovementDelay(2);
    object.SetActive(true);

    const Ref<IRunnerWarning> marker = Find<IRunnerWarning>();
    // The extra sprite is a late warning: still hidden at 1.3 seconds, shown by 1.6, while the
    // missile has not yet begun to fall.
    RunFor(1.3f);
    EXPECT_FALSE(marker->extraSprite->visible);
    RunFor(0.3f);
    EXPECT_TRUE(marker->extraSprite->visible);
    EXPECT_EQ(object.Position().y, 6.8f);
    EXPECT_NEAR(marker->Position().x, 0, 0.05f);

    ASSERT_TRUE(RunUntil([&] { return object.Position().y < 3; }, 2));
    // Once the missile is on its way the marker has done its work and must be gone.
    EXPECT_FALSE(marker->Owner().IsActive());
    ASSERT_TRUE(RunUntil([] { return MachineDamage() > 0; }, 2));
    EXPECT_FALSE(object.IsActive());
}

// A barrage drops missiles right up to the sides; the lane shows the column, and the sign stays whole on the screen.
TEST_F(EnemyWeaponTest, AMissileAtTheEdgeWarnsWithAWholeSign) {
    for (const float x : {2.8f, -2.8f, 1.f}) {
        Object& object = *EnemyPooler::SharedInstance->GetPooledObject("Missile");
        object.SetPosition({x, 6.8f, 0});
        object.Get<IRunnerEnemyProjectile>()->SetMovementDelay(2);
        object.SetActive(true);
        RunFor(0.5f);
        const IRunnerWarning& marker = *Find<IRunnerWarning>();
        EXPECT_NEAR(marker.Position().x, x, 0.01f);
        for (const Ref<SpriteRenderer>& sign : {marker.mainBackingSprite, marker.extraSprite}) {
            const Rect bounds = sign->Bounds();
            EXPECT_GE(bounds.x, -2.8f) << x;
            EXPECT_LE(bounds.Max().x, 2.8f) << x;
            // The marker stays in the missile's column, but its signs are held 0.4 inside the
            // bounds: at x = 2.8 they are centred on 2.4, while at 1 they need no shift.
            EXPECT_NEAR(bounds.Center().x, Clamp(x, -2.4f, 2.4f), 0.01f) << x;
        }
        object.SetActive(false);
    }
}

TEST_F(EnemyWeaponTest, LaserBoltGlancesOffTheMachine) {
    // A chance of 100 makes the hit certain. The bolt is held by Ref because it is destroyed at
    // the end.
    const Ref<Object> bolt = Build(R"({position: [0, -2], components: {BoxCollider: {size: [0.1, 0.3]},
                                       EnemyLaser: {chanceOfDamage: 100, laserDamage: 3}}})");
    RunFor(0.4f);
    EXPECT_EQ(MachineDamage(), 3);
    // With its collider off, the bolt cannot hurt the machine again while it flies away.
    EXPECT_FALSE(bolt->Get<Collider>()->IsEnabled());
    RunFor(2);
    EXPECT_FALSE(bolt);
}

TEST_F(EnemyWeaponTest, HazardPairWarnsThenSweepsDown) {
    Object& pylon = Build("{active: false, components: {BoxCollider: {}, H_HazardInScene: {}}}");
    // Two pylons, because a hazard on both sides needs one for each.
    EnemyPooler::SharedInstance->FillObject({"Pylon", 2, pylon}, 2);
    auto& wave = BuildAsset<W_Wave>(R"({base: waves/scouts, Hazards: [{MinMaxStartTime: [0.5, 0.5], Hazard: {
        HazardTag: Pylon, SpawnOrientation: Horizontal, SpawnSide: Both, ShouldMoveDownwards: true,
        MinMaxWarningTime: [1, 1], MinMaxSpeed: [10, 10]}}]})");
    BuildWith<H_HazardController>("{spawn: [0, 4], WarningOffset: [2, 0]}").SetUpHazardsOf(wave);

    // The hazard starts at 0.5 seconds and warns until 1.5, so this falls within the warning, when
    // the pylons must not hurt yet.
    RunFor(1);
    const auto pair = FindAll<H_HazardInScene>();
    ASSERT_EQ(Count(pair), 2);
    // The offset of 2 is mirrored for the second side.
    EXPECT_EQ(FindAll<H_HazardWarning>().at(1)->Position(), Vec3(-2, 4, 0));
    EXPECT_FALSE(pair[0]->Get<Collider>()->IsEnabled());
    RunFor(1);
    EXPECT_FALSE(Find<H_HazardWarning>());
    EXPECT_TRUE(pair[0]->Get<Collider>()->IsEnabled());
    // Half a second of falling at speed 10 takes the pylon from 4 to -1. A second later it would
    // be near -11, far below the screen, so it must have been put away.
    EXPECT_NEAR(pair[1]->Position().y, -1, 0.4f);
    RunFor(1);
    EXPECT_FALSE(Find<H_HazardInScene>());
}

}  // namespace
}  // namespace vmag
