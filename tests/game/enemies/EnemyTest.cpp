/*
 * Puts enemies through damage, death, shields, formations and paths in the shared battle scene.
 * Damage tests read health and the kill count right after the call, while movement tests run time
 * and compare positions with values worked out from speed and duration. Several tests use a
 * disabled formation or wave controller as a mere holder of settings, so that nothing but the test
 * drives the enemy. Pooled enemies and shields are reused, and some tests depend on that.
 */
#include "BattleTest.h"
#include "game/enemies/EnemyShield.h"
#include "game/enemies/FollowPathEnemyArgs.h"
#include "game/enemies/IRunnerGroup.h"
#include "game/waves/P_Pattern.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

using EnemyTest = BattleTest;
using Movement = FollowPathEnemyArgs::Movement;

TEST_F(EnemyTest, IsExecutedAtOneTwentiethAndDiesOnce) {
    IRunnerEnemy& enemy = Custom("set: {Health.maxHealth: 200}");
    // One twentieth of 200 is 10. The first hit leaves 11, just above the limit; the next leaves
    // exactly 10, which is enough to be executed.
    enemy.TakeDamage(189, false, false, false);
    EXPECT_FALSE(enemy.IsInactive());
    enemy.TakeDamage(1, false, false, false);
    EXPECT_TRUE(enemy.IsInactive());

    // Neither a further hit nor a direct kill may count a dead enemy a second time.
    enemy.TakeDamage(50, false, false, false);
    enemy.KillEnemy(true, false);
    EXPECT_EQ(Game().TotalKills(), 1);
}

TEST_F(EnemyTest, BeamRampsUpAndDoesNotExecute) {
    IRunnerEnemy& enemy = Custom("set: {Health.maxHealth: 62}");
    // The same call takes 10, then 20, then 30. The last value, 2, is below a twentieth of 62,
    // where an ordinary hit would have executed the enemy.
    for (const int left : {52, 32, 2}) {
        enemy.TakeDamage(10, 0.25f, 1, 3, 1);
        EXPECT_EQ(enemy.health->currentHealth, left);
    }
    EXPECT_FALSE(enemy.IsInactive());
}

TEST_F(EnemyTest, IntroSoftensShotsButNotChompsOrHeadshots) {
    auto& waves = BuildWith<W_WaveController>("{enabled: false}");
    // Set by hand so that the enemy finds this disabled controller and its reduction.
    W_WaveController::Instance = waves;
    IRunnerEnemy& enemy = Custom("set: {Health.maxHealth: 100}");
    enemy.SetIntroCompletion(false);

    // A reduction of 1 swallows the ordinary hit whole. The chomp and the headshot then take their
    // full 10 each, down to 80. With 0.25 the last hit is 7.5, rounded to 8, which leaves 72.
    waves.introDamageReduction = 1;
    enemy.TakeDamage(10, false, false, false);
    EXPECT_EQ(enemy.health->currentHealth, 100);
    enemy.TakeDamage(10, true, false, false);
    enemy.TakeDamage(10, false, false, true);
    waves.introDamageReduction = 0.25f;
    enemy.TakeDamage(10, false, false, false);
    EXPECT_EQ(enemy.health->currentHealth, 72);
}

TEST_F(EnemyTest, FadingShieldDoesNotOutliveItsWearer) {
    auto& formation = BuildWith<P_ScenePattern>("{enabled: false}");
    IRunnerEnemy& first = Launch("SwarmEnemy", {0, 2});
    first.ResetValues(0, formation, 0);
    const Ref<EnemyShield> shield = first.Owner().GetInChildren<EnemyShield>();
    first.SetIntroCompletion(true);
    // The wearer goes away while its shield is still fading, which frees the shield for the next
    // enemy.
    first.Owner().SetActive(false);

    IRunnerEnemy& second = Launch("AimedEnemy", {0, 2});
    second.ResetValues(0, formation, 0);
    // The check at the end means something only if the second enemy was given the very same
    // shield.
    ASSERT_EQ(second.Owner().GetInChildren<EnemyShield>(), shield);
    formation.Pattern = BuildAsset<P_Pattern>("{}");
    // Long enough for the first fade to run out; had it carried on, it would have switched off the
    // shield of the new wearer.
    RunFor(1.5f);
    EXPECT_TRUE(shield->Owner().IsActive());
}

TEST_F(EnemyTest, RowOfExplodersGoesOffInAChainEachOnce) {
    for (const float x : {-2.f, -1.f, 0.f, 1.f}) Launch("ExploderEnemy", {x, 2});
    // The row stands one unit apart from -3 to 1, and this one is 1.5 from its nearest neighbour,
    // out of reach of the chain.
    const IRunnerEnemy& apart = Launch("ExploderEnemy", {2.5f, 2});
    Launch("ExploderEnemy", {-3, 2}).TakeDamage(999, false, false, false);
    EXPECT_EQ(Game().TotalKills(), 5);
    // Three shots from each of the five; an enemy that went off twice would add more.
    EXPECT_EQ(ShotsInFlight(), 5 * 3);
    EXPECT_FALSE(apart.IsInactive());
}

TEST_F(EnemyTest, DeathEventsDoNotHitTheDeadOne) {
    Launch("SwarmEnemy", {0.5f, 2});
    // The bomb stands at (0, 2), inside its own blast, with its neighbour half a unit away. Two
    // kills mean that the neighbour died and the bomb was not counted again.
    IRunnerEnemy& bomb = Custom(R"(components: {IRunnerEnemy: {eventManager: .},
        EnemyEventManager: {allDeathEvents: [{eventType: Explode, explosionDamage: 99, explosionRadius: 1}]}})");
    bomb.TakeDamage(99, false, false, false);
    EXPECT_EQ(Game().TotalKills(), 2);
}

TEST_F(EnemyTest, FindsItsMovingSlotAfterAnyMixOfDivesAndKnockbacks) {
    Object& formation = CreateObject("Formation");
    // D is a dive and K a knockback. In the pairs, the second move begins 0.2 seconds into the
    // first, so it has to cope with an enemy that is already away from its slot.
    for (const std::string moves : {"D", "K", "DD", "KK", "DK", "KD"}) {
        SCOPED_TRACE(moves);
        formation.SetPosition(kZero);
        IRunnerEnemy& enemy = Launch("SwarmEnemy", {1, 2});
        enemy.Owner().SetParent(formation);
        for (const char move : moves) {
            move == 'D' ? enemy.StartAttack({2, -3, 0}, 2) : enemy.StartKnockback();
            RunFor(0.2f);
            // Shifts the slot while the enemy is away. After two moves it lies at x = 0.4 in the
            // world, though still at (1, 2) within the formation, so an enemy that remembered a
            // world position would miss it.
            formation.Move({-0.3f, 0, 0});
        }
        // Long frames step over the narrow window at the end of the arc.
        for (int frame = 0; frame < 80 && enemy.IsAwayFromSlot(); ++frame) World::Step(0.1f);
        EXPECT_FALSE(enemy.IsAwayFromSlot());
        EXPECT_EQ(enemy.Owner().Parent(), Ref<Object>(formation));
        EXPECT_LT(Distance(enemy.Owner().LocalPosition(), Vec3(1, 2, 0)), 0.01f);
        enemy.KillEnemy(false, false);
    }
}

TEST_F(EnemyTest, LoopsThroughItsPointsAndRestsAtTheFirst) {
    FollowPathEnemyArgs path(1, 1, Movement::Lerp, std::vector<Vec2>{{0, 1}, {2, 1}, {2, 3}});
    path.FinishDelay = 2;
    IRunnerEnemy& enemy = Launch("SwarmEnemy", {0, 3});
    enemy.StartMovingToFollowPath(path, 0.5f, false);

    // Each leg takes a second and is sampled midway: (1, 1), (2, 2), then (1, 2) on the way back.
    // FinishDelay holds the enemy at (0, 1) from about 4.5 to 6.5 seconds, so it is still there at
    // 6 and midway along the first leg again at 7.
    const std::pair<float, Vec2> stops[] = {{1, {0, 1}}, {1, {1, 1}}, {1, {2, 2}},
                                            {1, {1, 2}}, {2, {0, 1}}, {1, {1, 1}}};
    for (const auto& [seconds, place] : stops) {
        RunFor(seconds);
        EXPECT_LT(Distance(XY(enemy.Position()), place), 0.4f) << Clock::Time();
    }
}

TEST_F(EnemyTest, EachKindOfPathTakesItsOwnWay) {
    const std::vector<Vec2> points{{0, 2}};
    const std::pair<FollowPathEnemyArgs, Vec2> afterHalfASecond[] = {
        {{1, std::vector{0.5f}, Movement::Lerp, points}, {1.5, 0.5}},
        {{1, 1, Movement::Slerp, points}, {1.41, 1.41}},
        // It backs away from its point, ever faster.
        {{1, 1, Movement::Direction, points}, {2.44, -0.44}},
        {{0.4f, 1, Movement::Bezier, B_BezierSpline({{0, 0}, {0, 1}, {0, 2}, {0, 3}})}, {0, 0.6}},
    };
    for (const auto& [path, place] : afterHalfASecond) {
        IRunnerEnemy& enemy = Launch("SwarmEnemy", {2, 0});
        enemy.StartFollow(path, path.PathMovement == Movement::Bezier);
        RunFor(0.5f);
        EXPECT_LT(Distance(XY(enemy.Position()), place), 0.15f) << static_cast<int>(path.PathMovement);
    }
}

TEST_F(EnemyTest, DriftGathersSpeedOnceItsFormationIsOverAndEndsBelowTheScreen) {
    auto& formation = BuildWith<P_ScenePattern>("{enabled: false}");
    formation.Pattern = BuildAsset<P_Pattern>("{Acceleration: 4}");
    IRunnerEnemy& enemy = Launch("SwarmEnemy", {0, 2});
    enemy.ResetValues(1, formation, 0);
    const auto driftForASecond = [&] {
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            // Called by hand because the formation is disabled.
            enemy.UpdateDownwardMovement();
        }
        return enemy.Position().y;
    };
    enemy.SetPosition({2, 2, 0});
    EXPECT_NEAR(driftForASecond(), 1, 0.01f);
    // Until now the speed was a steady 1. With an acceleration of 4, the next second covers 1 + 4
    // / 2 = 3, from 1 down to -2. The one after starts at speed 5 and carries the enemy past the
    // lower bound of -5, where it leaves without counting as a kill.
    formation.Completed = true;
    EXPECT_NEAR(driftForASecond(), -2, 0.05f);
    driftForASecond();
    EXPECT_TRUE(enemy.IsInactive());
    EXPECT_EQ(Game().TotalKills(), 0);
}

TEST_F(EnemyTest, BezierIntroEndsInTheSlotEvenWithoutDurations) {
    // Zero stands for an intro without durations, which must still finish within a tenth of a
    // second instead of dividing by zero or waiting forever.
    for (const float duration : {1.f, 0.f}) {
        IRunnerEnemy& enemy = Launch("SwarmEnemy", {0, 6});
        enemy.SetIntroCompletion(false);
        enemy.StartIntroBezierMovement(B_BezierSpline({{0, 6}, {2, 4}, {2, 2}, {0, 0}}), duration, 1, duration,
                                       {1, 3, 0});
        ASSERT_TRUE(RunUntil([&] { return enemy.IsCompletedIntro; }, 2 * duration + 0.1f));
        // The curve ends at (0, 0), so a further move is needed to reach the slot at (1, 3).
        EXPECT_EQ(enemy.Position(), Vec3(1, 3, 0));
    }
}

TEST_F(EnemyTest, GroupRevivesItsEnemiesAndLeavesFarBelow) {
    Object& group = Build("{components: {IRunnerGroup: {}}, children: [{template: enemies/swarmer}]}");
    IRunnerEnemy& enemy = *group.Child(0).Get<IRunnerEnemy>();
    enemy.TakeDamage(99, false, false, false);
    ASSERT_TRUE(enemy.IsInactive());

    group.SetPosition({0, -10.01f, 0});
    Step();
    EXPECT_FALSE(group.IsActive());
    // Switching the group back on must undo the earlier death and mark the intro as done.
    group.SetActive(true);
    EXPECT_FALSE(enemy.IsInactive() || enemy.IsDead());
    EXPECT_TRUE(enemy.IsCompletedIntro);
}

}  // namespace
}  // namespace vmag
