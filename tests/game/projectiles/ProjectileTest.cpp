/*
 * Fires shots at standing targets and checks what each modifier does to flight, damage and the
 * list of active shots. Most tests set the manager's parameter tables first, then add targets,
 * fire from the bottom of the field and let the clock run, since a shot reads those tables on its
 * way. Shots come from a pool, so the later tests also check that a reused one starts afresh and
 * that the active list keeps its order.
 */
#include "game/projectiles/Projectile.h"

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerStats.h"
#include "game/projectiles/PlayerProjectile.h"
#include "game/projectiles/PlayerProjectileTrail.h"
#include "game/projectiles/ProjectileSet.h"
#include "support/ShootingRangeTest.h"

namespace vmag {
namespace {

// Turns a heading in degrees into a rotation: 0 points right, 90 up and 170 almost left. Heading()
// of the forward axis gives the angle back.
Quat Facing(float heading) {
    return FromEuler(-heading, 90, 90);
}

class ProjectileTest : public ShootingRangeTest {
public:
    // The tags go into the YAML list as written, so they are pairs such as "[Pierce, 1], [Bounce,
    // 1]", and an empty string gives an empty list.
    ProjectileSet& Ours(const std::string& tags = "", float damage = 20) {
        return BuildAsset<ProjectileSet>(
            fmt::format("{{isPlayerProjectile: true, damage: {}, modifierList: {{allTags: [{}]}}}}", damage, tags));
    }
    static Projectile& Fire(ProjectileSet& set, Vec3 from = {0, -4, 0}, float heading = 90) {
        return *Projectile::Fire(set, from, Facing(heading));
    }
};

TEST(ModiferListTest, KeepsOneEntryForEachTagInItsFirstPlace) {
    ModiferList list{{{TagName::Ricochet, 1}, {TagName::Pierce, 1}}};
    list.AddModifier({TagName::Ricochet, 2});
    list.AddModifier({TagName::Bounce, 0});
    // Applying a list to itself must neither double its entries nor disturb the loop over them.
    list.ApplyModifier(list);
    EXPECT_EQ(list.allTags,
              (std::vector<ModifierTag>{{TagName::Ricochet, 2}, {TagName::Pierce, 1}, {TagName::Bounce, 0}}));
    EXPECT_EQ(list.IfContainsTag(TagName::Ricochet), 2);
    // A missing tag reads as 0, just like the Bounce entry above that is stored with level 0, so
    // this call cannot tell the two apart.
    EXPECT_EQ(list.IfContainsTag(TagName::Explosive), 0);
}

TEST_F(ProjectileTest, APlainShotIsSpentOnTheNearestEnemy) {
    // The farther target is added first, so the order of adding cannot be what picks the nearer
    // one.
    const Health& far = AddTarget(0, 0.02f);
    const Health& near = AddTarget(0, 0);
    Projectile& shot = *Projectile::Fire(Ours("", 10.2f), {0, -4, 0}, Facing(90), true, 2);
    RunFor(1);
    // 10.2 doubled is 20.4, and the loss is rounded up to 21.
    EXPECT_EQ(Lost(near), 21);
    EXPECT_EQ(Lost(far), 0);
    EXPECT_FALSE(shot.Owner().IsActive());
    EXPECT_TRUE(Manager().activeProjectiles.empty());
}

TEST_F(ProjectileTest, OnlyTheirShotsHurtTheMachineAndOnlyOursTheEnemies) {
    // Enemy and machine stand on either side of the shot's path, close enough that one step
    // touches both.
    const Health& enemy = AddTarget(-0.35f, 0);
    Build(R"({tag: Player, layer: Player, position: [0.35, 0.02],
              components: {CircleCollider: {radius: 0.3}, Health: {maxHealth: 100}, PlayerStats: {}}})");
    const Health& machine = *PlayerStats::Instance->Get<Health>();
    Fire(Ours());
    RunFor(1);
    EXPECT_EQ(machine.currentHealth, 100) << "spent on the enemy in the step that also reached the machine";

    Fire(BuildAsset<ProjectileSet>("{damage: 9.5}"));
    RunFor(1);
    // 9.5 is rounded up to 10. The enemy still shows only the 20 of the first shot.
    EXPECT_EQ(machine.currentHealth, 90);
    EXPECT_EQ(Lost(enemy), 20);
}

TEST_F(ProjectileTest, APiercingShotHitsEachEnemyOnceAndWeakensOnce) {
    // The table has one entry while the tag has level 5, so the level runs past its end and the
    // only ratio has to serve.
    Manager().pierceRatios = {0.5f};
    const Health* column[] = {&AddTarget(0, -2), &AddTarget(0, 0), &AddTarget(0, 2)};
    const Projectile& shot = Fire(Ours("[Pierce, 5]"));
    RunFor(1.5f);
    // The damage halves after the first hit and then stays at 10; halving each time would leave 5
    // for the third enemy.
    EXPECT_EQ(std::vector({Lost(*column[0]), Lost(*column[1]), Lost(*column[2])}), std::vector({20, 10, 10}));
    EXPECT_FALSE(shot.Owner().IsActive());
}

TEST_F(ProjectileTest, ARicochetGoesOnUpwardsUntilItsCountIsUsed) {
    Manager().ricochetParameters = {{.range = 2.6f, .maxAngle = 90, .damageReduction = 0.5f, .maxCount = 2}};
    // This target is 1.8 from the first hit, well within the range of 2.6, but it lies downwards,
    // so the ricochet must leave it alone.
    const Health& below = AddTarget(1.5f, -4);
    // Each link is 1.8 to 1.9 long. Two jumps use up the count, so the fourth target stays whole
    // although it is in range of the third.
    const Health* chain[] = {&AddTarget(0, -3), &AddTarget(1, -1.5f), &AddTarget(0, 0), &AddTarget(1.2f, 1.5f)};
    Fire(Ours("[Ricochet, 1]"));
    RunFor(2);
    EXPECT_EQ(std::vector({Lost(*chain[0]), Lost(*chain[1]), Lost(*chain[2]), Lost(*chain[3]), Lost(below)}),
              std::vector({20, 10, 10, 0, 0}));
}

TEST_F(ProjectileTest, APiercingShotSendsOffOneRicochetAndFliesOn) {
    Manager().pierceRatios = {1};
    Manager().ricochetParameters = {{.range = 1, .maxAngle = 90, .damageReduction = 0.5f, .maxCount = 1}};
    const Health& first = AddTarget(0, -2);
    const Health& second = AddTarget(0, 2);
    Fire(Ours("[Pierce, 1], [Ricochet, 1]"));
    RunFor(1.5f);
    // The original deals 20 and flies on, and its copy deals half of that, 10, to the same enemy.
    // The other enemy is 4 units away, beyond the ricochet range of 1, so only the original
    // reaches it.
    EXPECT_EQ(Lost(first), 30) << "the copy may strike the enemy that was just hit";
    EXPECT_EQ(Lost(second), 20);
}

TEST_F(ProjectileTest, AShotBouncesTwiceAtTheSidesAndThenLeaves) {
    Projectile& shot = Fire(Ours("[Bounce, 1]"), {0, -4, 0}, 10);
    ASSERT_TRUE(RunUntil([&] { return shot.bounceCount == 1; }, 1));
    EXPECT_NEAR(shot.Position().x, 3.1f, 0.11f);
    // A bounce at the side mirrors the heading: 10 becomes 180 - 10 = 170.
    EXPECT_NEAR(Heading(XY(shot.Owner().Forward())), 170, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return shot.bounceCount == 2; }, 1));
    ASSERT_TRUE(RunUntil([&] { return !shot.Owner().IsActive(); }, 1));
    // Level 1 allows two bounces, so the third meeting with a side lets the shot pass beyond the
    // line at 3.1 where it turned before.
    EXPECT_GT(shot.Position().x, 3.9f);
}

TEST_F(ProjectileTest, AHeadshotKillsAndAnExplosionReachesNeighbours) {
    Manager().explosiveParameters = {{.radius = 1.5f, .damageRatio = 0.25f, .explosionChance = 100}};
    const Health& target = AddTarget(0, 0);
    const Health& neighbour = AddTarget(1, 0);
    const Health& distant = AddTarget(2, 0);
    Fire(Ours("[Explosive, 1]"));
    RunFor(1);
    // The blast deals a quarter of 20, which is 5. The target takes it on top of the hit, the
    // neighbour at distance 1 takes it alone, and the one at 2 is outside the radius of 1.5.
    EXPECT_EQ(std::vector({Lost(target), Lost(neighbour), Lost(distant)}), std::vector({25, 5, 0}));

    Manager().headShotKillChance = 2;
    Fire(Ours("[Headshot, 1]"));
    RunFor(1);
    EXPECT_FALSE(target.Owner().IsActive());
    // The killed target also leaves the manager's list, so two of the three remain.
    EXPECT_EQ(Count(Manager().allEnemies), 2);
}

TEST_F(ProjectileTest, SeekingShotsFindWhatAStraightOneMisses) {
    Manager().heatSeekParameters = {{.turnSpeed = 3, .seekDuration = 5}};
    const Health& target = AddTarget(2, 2);
    Fire(Ours());
    RunFor(1.5f);
    // A straight shot passes two units to the left of the target, so the hits below can only come
    // from steering.
    EXPECT_EQ(Lost(target), 0);
    Fire(Ours("[HeatSeek, 1]"));
    RunFor(1.5f);
    EXPECT_EQ(Lost(target), 20);
    PlayerProjectile::Fire(EffectPooler::SharedInstance, "Rocket", {0, -4, 0}, Facing(90), 7);
    RunFor(2);
    EXPECT_EQ(Lost(target), 27);
}

TEST_F(ProjectileTest, ADelayedExplosionGoesOffWhereTheMachineWas) {
    // Without scatter the explosion point is exactly the machine's position, which makes the
    // distance check below possible.
    Manager().explosionRandomRange = {0, 0};
    Manager().playerTransform = Build("{position: [2, -3]}");
    const Projectile& shot =
        Fire(BuildAsset<ProjectileSet>("{modifierList: {allTags: [[DelayExplode, 1]]}}"), {0, 4, 0});
    RunFor(0.1f);
    // The machine moves away after the shot has left, and the shot must still end near the old
    // place at (2, -3).
    Manager().playerTransform->SetPosition({-2, 0, 0});
    RunFor(1);
    EXPECT_FALSE(shot.Owner().IsActive());
    EXPECT_LT(Distance(shot.Position(), {2, -3, 0}), 0.5f);
}

TEST_F(ProjectileTest, AReusedShotCarriesNothingOver) {
    Manager().expandParameters = {{.duration = 1, .startScale = Vec3(3), .endScale = Vec3(4)}};
    Projectile& shot = Fire(Ours("[Expand, 2], [Accelerate, 1], [SelfRotate, 1]"));
    EXPECT_NEAR(shot.Owner().LocalScale().x, 3, 0.05f);
    RunFor(0.5f);
    // Half of the one second has passed, so the scale is halfway from 3 to 4.
    EXPECT_NEAR(shot.Owner().LocalScale().x, 3.5f, 0.05f);
    EXPECT_GT(shot.currentSpeed, 11);
    shot.DeActivate(false);

    // The pool has to return the very same object, or the checks below would say nothing about
    // leftovers.
    ASSERT_EQ(&Fire(Ours()), &shot);
    RunFor(0.1f);
    EXPECT_EQ(shot.Owner().LocalScale(), kOne);
    EXPECT_EQ(shot.currentSpeed, 10);
    EXPECT_LT(Angle(shot.spriteRenderer->Owner().Up(), kUp), 0.1f);
    // Counts the list, since the reused shot must not appear in it twice.
    EXPECT_EQ(Count(Manager().activeProjectiles), 1);
}

// Shots end in the step by hits and at the edges, outside it by being called back, and during it by what another
// shot's hit sets off; shots are fired meanwhile. After every step the list holds the live ones in firing order.
TEST_F(ProjectileTest, TheActiveShotsStayInFiringOrderWithoutGaps) {
    const Health& near = AddTarget(-2, -3);
    Health& far = AddTarget(2, 2);
    std::vector<Ref<Projectile>> fired;
    const auto fire = [&](float x, float heading = 90, const std::string& tags = "") {
        // The newest shot is kept at the back, which the damage callback below relies on.
        fired.emplace_back(&Fire(Ours(tags), {x, -4, 0}, heading));
    };
    const auto expectLiveInOrder = [&](const char* when) {
        // A pooled shot that is fired again counts from its latest firing.
        std::vector<Ref<Projectile>> seen;
        std::vector<Ref<Projectile>> live;
        // Walks from the newest firing to the oldest, so the first sighting of a shot is its
        // latest firing and older ones are skipped. Inserting at the front turns the result back
        // into firing order.
        for (const Ref<Projectile>& shot : std::vector(fired.rbegin(), fired.rend())) {
            if (Contains(seen, shot)) continue;
            seen.push_back(shot);
            if (shot->Owner().IsActive()) live.insert(live.begin(), shot);
        }
        EXPECT_EQ(Manager().activeProjectiles, live) << when;
    };

    fire(-2);
    fire(2);
    fire(0, 170);
    fire(1);
    fire(-1, 90, "[Pierce, 1]");
    // The shot fired after the one that strikes the far target ends when that one hits, later in the same walk.
    far.OnHealthLoss.Subscribe(&listener, [&](const HealthArgs&) { fired.back()->DeActivate(false); });
    RunFor(0.05f);
    expectLiveInOrder("after the first steps");

    // Ends a shot from the middle of the list between two steps, where closing the gap must not
    // change the order of the others.
    fired[3]->DeActivate(false);
    fire(-0.5f, 10);
    RunFor(0.05f);
    expectLiveInOrder("after one was called back");

    for (int round = 0; round < 12; ++round) {
        // Alternates between two starting points while the heading turns from 60 to 170 degrees,
        // so that shots keep ending by hits and at the edges in mixed order.
        fire(round % 2 ? 2.f : -1.5f, 60 + 10.f * round);
        if (round == 6) fire(2.5f);
        RunFor(0.05f);
        expectLiveInOrder(fmt::format("in round {}", round).c_str());
    }
    // Without a hit on each target, neither the removal by hits nor the callback on the far one
    // would have been put to the test.
    EXPECT_GT(Lost(near), 0);
    EXPECT_GT(Lost(far), 0);
}

TEST_F(ProjectileTest, AShotIsDrawnInEvenStridesBetweenFixedSteps) {
    constexpr float kFastFrame = 1.f / 144;
    const Projectile& shot = Fire(*Content::FindAsset<ProjectileSet>("player_shots/bolt"));
    const auto drawnY = [&] {
        DrawList list;
        Painter painter(list, glm::scale(Mat4(1), Vec3(0.1f)), {100, 100});
        shot.spriteRenderer->Draw(painter);
        // The painter shrinks the world to a tenth, and the factor 10 turns the vertex back into
        // world units.
        return list.vertices.at(0).position.y * 10;
    };
    for (int frame = 0; frame < 12; ++frame) {
        const float before = drawnY();
        World::Step(kFastFrame);
        // Every frame must move the picture by speed times frame time, about 0.069 for a speed of
        // 10. Drawing the raw position of the last fixed step would give frames without motion and
        // then a jump.
        EXPECT_NEAR(drawnY() - before, shot.currentSpeed * kFastFrame, 1e-3f);
    }
}

TEST_F(ProjectileTest, ShotsInFlightFollowTheModifiersOfTheirSet) {
    ProjectileSet& original = Ours();
    ProjectileSet& copy = BuildAsset<ProjectileSet>("{}");
    copy.ApplySet(original);
    const Projectile& shot = Fire(copy);
    // Changed after the shot has left, and on the original rather than on the set that fired it.
    // The shot sees the new level because the sets share their modifiers and it looks the level up
    // when asked.
    original.Modifiers().AddModifier({TagName::Pierce, 2});
    EXPECT_EQ(shot.LevelOf(TagName::Pierce), 2);
    EXPECT_EQ(shot.currentDamage, 20);
}

TEST_F(ProjectileTest, SelfMovingShotsStopOrPierceAndSpareTheImmune) {
    const Health& immune = AddTarget(0, -2);
    immune.Get<IRunnerEnemy>()->IgnorePlayerShots = true;
    const Health& first = AddTarget(0, 0);
    const Health& second = AddTarget(0, 2);
    // The needle gets no extra damage and ends at the first enemy it can hurt; the lance adds 100
    // and goes through to the second. The first enemy therefore takes both, and the immune one,
    // which stands before them, stops neither.
    const auto needle = PlayerProjectile::Fire(EffectPooler::SharedInstance, "Needle", {0, -4, 0}, Facing(90), 0);
    const auto lance = PlayerProjectile::Fire(EffectPooler::SharedInstance, "Lance", {0, -4, 0}, Facing(90), 100);
    RunFor(1);
    EXPECT_EQ(std::vector({Lost(immune), Lost(first), Lost(second)}),
              std::vector({0, needle->normalAttack.attackDamage + 100, 100}));
    EXPECT_FALSE(lance->Owner().IsActive());
}

TEST_F(ProjectileTest, ARicochetTrailOutlivesItsShotAndReturnsToIt) {
    Object& shot = Build(R"(
      components: {PlayerProjectile: {ricochetTrail: ./Trail}}
      children:
        - name: Trail
          components:
            TrailRenderer: {}
            PlayerProjectileTrail: {projectileTransform: .., durationOnScreen: 0.2, fadeTime: 0.2})");
    PlayerProjectile& projectile = *shot.Get<PlayerProjectile>();
    projectile.SetRicochet(true, 1, 2);
    projectile.ricochetTrail->StartTrail();
    projectile.DestroyProjectile(false);
    // The trail lives for 0.2 seconds on screen and 0.2 of fading. At 0.3 it is still visible
    // although its shot is gone, and at 0.5 it is back under the shot.
    RunFor(0.3f);
    EXPECT_TRUE(projectile.ricochetTrail->Owner().IsActive());
    RunFor(0.2f);
    EXPECT_EQ(shot.ChildCount(), 1);
    // Asks for the trail's own switch, so an inactive parent cannot make the check pass by itself.
    EXPECT_FALSE(projectile.ricochetTrail->Owner().IsActiveSelf());
}

}  // namespace
}  // namespace vmag
