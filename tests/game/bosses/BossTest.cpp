/*
 * Fights bosses in a small battle scene: entry, patrol, pushes, damage to parts, death and return.
 * Most tests call Summon, which hands back a boss already on patrol, then hurt or push it and let
 * time run. A boss object is reused after its death or retreat, so several tests check what it
 * carries into its next appearance and what it must shed.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/bosses/BossHitBox.h"
#include "game/bosses/BossWeapon.h"
#include "game/bosses/Boss_Bomb.h"
#include "game/bosses/EnemyBoss.h"
#include "game/bosses/IRunnerBossControl.h"
#include "game/enemies/BattleTest.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/HealthBar.h"

namespace vmag {
namespace {

class BossTest : public BattleTest {
public:
    static IRunnerBossControl& Control() { return *IRunnerBossControl::Instance; }

    // Waits up to 4 seconds for the patrol to begin. The reference stays usable after the boss's
    // death, since the object is switched off and used again.
    EnemyBoss& Summon(const std::string& tag) {
        Control().SelectNewBoss(tag, true);
        EnemyBoss& boss = *Control().CurrentBoss->Get<EnemyBoss>();
        EXPECT_TRUE(RunUntil([&] { return boss.currentState == EnemyBoss::BossState::Patrol; }, 4));
        return boss;
    }
    // Expects the part to exist directly under Model and to have a hit box; the result is used
    // without a check.
    static BossHitBox& Part(const EnemyBoss& boss, const std::string& name) {
        return *boss.Owner().FindChild("Model/" + name)->Get<BossHitBox>();
    }
    static float BarFill() { return Find<ImprovedHealthBar>()->healthBar->FillAmount(); }
    [[nodiscard]] bool OpensFire() {
        return RunUntil([] { return bool(Find<EnemyProjectile>()); }, 5);
    }
};

TEST_F(BossTest, RapidShotsAreReducedButChompsAreNot) {
    EnemyBoss& boss = Summon("BossCondor");
    boss.DamageReductionFactor = 10;
    // Measures the health really lost. No time passes between two calls unless the test steps, so
    // two shots in a row count as rapid.
    const auto dealt = [&](int amount, bool isChomp) {
        const int before = boss.bossHealth->currentHealth;
        boss.TakeDamage(amount, isChomp);
        return before - boss.bossHealth->currentHealth;
    };
    EXPECT_EQ(dealt(25, false), 25);
    // The second shot is divided by 10, and 2.5 counts as 3.
    EXPECT_EQ(dealt(25, false), 3);
    Step(3);
    EXPECT_EQ(dealt(25, true), 25);
    // A shot right after a chomp does full damage, so a chomp does not count toward rapid fire.
    EXPECT_EQ(dealt(25, false), 25);
}

TEST_F(BossTest, FinalBossWinsOnlyWhenItsDeathIsOver) {
    EnemyBoss& boss = Summon("BossCitadel");
    // There must be projectiles in the air first, or their removal by the death below would prove
    // nothing.
    ASSERT_TRUE(OpensFire());
    Part(boss, "Hull").TakeDamage(boss.bossHealth->maxHealth / 2, true, false);
    EXPECT_NEAR(BarFill(), 0.5f, 0.01f);

    // Damage beyond the health left empties the bar and stops at 0.
    Part(boss, "Hull").TakeDamage(boss.bossHealth->maxHealth, true, false);
    EXPECT_EQ(BarFill(), 0);
    // The two runs end 0.1 seconds before and after the end of the death, so the victory is pinned
    // to that moment.
    RunFor(boss.deathDuration - 0.1f);
    EXPECT_FALSE(Find<EnemyProjectile>());
    EXPECT_FALSE(Game().isGameOver);
    RunFor(0.2f);
    EXPECT_TRUE(Game().isVictory);
    EXPECT_FALSE(boss.Owner().IsActive());
}

TEST_F(BossTest, ComesBackWholeAndDangerousAfterADeath) {
    EnemyBoss& boss = Summon("BossCondorVanguard");
    BossHitBox& turret = Part(boss, "LeftTurret");
    // Remembered before the hit, because breaking the part swaps the sprite.
    const Ref<Sprite> whole = turret.spriteRenderer->sprite;
    turret.TakeDamage(boss.bossHealth->maxHealth, true, false);
    EXPECT_EQ(turret.spriteRenderer->sprite, turret.destroyPartSprite);
    EXPECT_FALSE(turret.Get<Collider>()->IsEnabled());
    RunFor(3);
    EXPECT_FALSE(Game().isGameOver);

    // The same object comes back, so turret still refers to its part, which must have its sprite,
    // collider and health again.
    ASSERT_EQ(&Summon("BossCondorVanguard"), &boss);
    EXPECT_EQ(turret.spriteRenderer->sprite, whole);
    EXPECT_TRUE(turret.Get<Collider>()->IsEnabled());
    EXPECT_EQ(BarFill(), 1);
    EXPECT_TRUE(RunUntil([] { return MachineDamage() > 0; }, 5));
}

TEST_F(BossTest, BrokenWeaponsLoseTheirTurns) {
    const EnemyBoss& boss = Summon("BossCondor");
    const BossWeaponHolder& holder = *Find<BossWeaponHolder>();
    Part(boss, "Nose").TakeDamage(boss.bossHealth->maxHealth / 5, true, false);
    EXPECT_TRUE(holder.isFrenzy);
    // The first weapon may still hold the turn when the nose breaks, so the test waits for the
    // turn to pass and then looks at who got it.
    ASSERT_TRUE(RunUntil([&] { return holder.currentActiveWeaponNum != 0; }));
    EXPECT_EQ(holder.weapons[holder.currentActiveWeaponNum].weaponComponent->Owner().name, "Rockets");
}

TEST_F(BossTest, LivingBossLeavesAndReturnsHurtWhateverTheTag) {
    EnemyBoss& boss = Summon("BossScorpion");
    // Passing true counts the hit as a chomp, which keeps the damage at exactly half.
    boss.TakeDamage(boss.bossHealth->maxHealth / 2, true);
    Control().StopBoss();
    RunFor(6);
    EXPECT_GT(boss.Position().y, 10);
    EXPECT_FALSE(Find<EnemyProjectile>());

    // A boss that left alive returns in place of the one asked for, with the health it had.
    ASSERT_EQ(&Summon("BossCitadel"), &boss);
    EXPECT_NEAR(BarFill(), 0.5f, 0.01f);
    EXPECT_TRUE(OpensFire());
}

TEST_F(BossTest, RepeatedPushesEndOnThePatrolLine) {
    EnemyBoss& boss = Summon("BossCondor");
    // If a push took the height it starts from as the new line, three in a row would leave the
    // boss too high; it must return to this one.
    const float line = boss.Position().y;
    for (int i = 0; i < 3; ++i) {
        boss.StartKnockback();
        RunFor(0.3f);
    }
    EXPECT_GT(boss.Position().y, line + 0.5f);
    RunFor(3);
    EXPECT_NEAR(boss.Position().y, line, 0.001f);
}

TEST_F(BossTest, ItsPatrolLineAndItsPushesFollowTheTopOfTheScreenAsFormationsDo) {
    Build("components: {P_PatternSpawner: {authoredTop: 5}}");
    // [top of the screen, patrol line]: up all the way on a taller screen, down only part of the way on a shorter one.
    for (const auto& [top, line] : {std::pair{5.f, 1.8f}, {7.f, 3.8f}, {3.5f, 0.975f}}) {
        Game().YBounds = {-top, top};
        EnemyBoss& boss = Summon("BossCondorVanguard");
        EXPECT_NEAR(boss.Position().y, line, 0.07f) << top;
        for (int i = 0; i < 6; ++i) {
            boss.StartKnockback();
            RunFor(0.3f);
        }
        // The limit of the pushes shifts by as much as the patrol line does.
        EXPECT_NEAR(boss.Position().y, boss.knockBackYBoundary.y + line - 1.8f, 0.05f) << top;
        // Each round ends with a death, so the next Summon starts a fresh life under the new
        // bounds.
        boss.TakeDamage(boss.bossHealth->maxHealth, true);
        RunFor(3);
    }
}

TEST_F(BossTest, ItsBarHasArrivedWhenItReachesItsPatrolLineOnEveryScreen) {
    Build("components: {P_PatternSpawner: {authoredTop: 5}}");
    // Tops of the screen: the one the level is laid out for, the tallest picture, and the widest, a little shorter.
    for (const float top : {5.f, 7.757f, 4.967f}) {
        Game().YBounds = {-top, top};
        Control().SelectNewBoss("BossScorpion", true);
        EnemyBoss& boss = *Control().CurrentBoss->Get<EnemyBoss>();
        const Object& frame = *boss.Owner().FindChild("Bar/Frame");
        float entry = 0;
        // Steps frame by frame instead of calling Summon, because the time of arrival is what is
        // measured. The limit of 5 seconds ends the loop if the patrol never begins.
        while (boss.currentState != EnemyBoss::BossState::Patrol && entry < 5) {
            Step();
            entry += Clock::Delta();
        }
        EXPECT_NEAR(entry, 2.15f, 0.05f) << top;
        // The bar's frame must be at full size in the very frame the patrol starts.
        EXPECT_EQ(frame.LocalScale().x, 1) << top;
        boss.TakeDamage(boss.bossHealth->maxHealth, true);
        RunFor(3);
    }
}

TEST_F(BossTest, ItsPatrolAndItsPushesWidenWithTheFieldUpToTheOneOf9By16) {
    // [half the field's width, end of the patrol]: as written on a 9:16 field, hardly further out on the widest one,
    // whose sides lie beyond the machine's reach, and back for the same boss's next life on a 9:16 field.
    for (const auto& [side, end] : {std::pair{2.8f, 0.9f}, {4.f, 0.92f}, {2.8f, 0.9f}}) {
        Game().XBounds = {-side, side};
        EnemyBoss& boss = Summon("BossCondorVanguard");
        EXPECT_NEAR(boss.xMinValue, -end, 0.01f) << side;
        EXPECT_NEAR(boss.xMaxValue, end, 0.01f) << side;

        // Pushed to the right again and again, it goes as far past its patrol as on the field it was written for.
        boss.isUsingPlayerDirection = true;
        boss.knockBackMaxRandomDirection = 0;
        // Pushes lead away from the machine, so placing it at the left edge sends them to the
        // right, and without the random part they repeat exactly.
        Game().playerHealth->Owner().SetPosition({-side, boss.Position().y, 0});
        float farthest = 0;
        for (int push = 0; push < 8; ++push) {
            boss.StartKnockback();
            // The boss may swing back between pushes, so the farthest point is taken over every
            // frame and not at the end.
            for (int frame = 0; frame < 18; ++frame) {
                Step();
                farthest = std::max(farthest, boss.Position().x);
            }
        }
        // The limit moves with the end of the patrol: 0.02 further out on the field with sides at
        // 4.
        EXPECT_NEAR(farthest, boss.knockBackXBoundary.y + end - 0.9f, 0.06f) << side;
        boss.TakeDamage(boss.bossHealth->maxHealth, true);
        RunFor(3);
    }
}

TEST_F(BossTest, EndlessModeAlternatesItsBossesOrRepeatsAnOnlyOne) {
    // These tags are just compared and never summoned. With two of them, a pick must differ from
    // the one before.
    Control().BossTags = {"A", "B"};
    for (int i = 0; i < 6; ++i) EXPECT_NE(Control().SelectNewRandomBoss(), Control().SelectNewRandomBoss());

    Control().BossTags = {"BossCondorVanguard"};
    // With a single tag the same boss has to follow itself, and its new entry shows that it really
    // came again.
    Control().InfiniteBosses = true;
    Summon("BossCondorVanguard").TakeDamage(999999, true);
    RunFor(2.2f);
    ASSERT_TRUE(Control().CurrentBoss);
    EXPECT_TRUE(RunUntil([] { return Control().CurrentBoss->HasFlyIn; }, 3));
}

TEST_F(BossTest, BombHurtsOnContactAndNotWhenShotDown) {
    const auto drop = [](float y) { return EffectPooler::SharedInstance->SpawnPoolObject("BossBomb", {0, y, 0}); };
    const Ref<Object> shotDown = drop(0);
    shotDown->Get<Boss_Bomb>()->TakeShot(5000);
    // The pool switches a bomb off instead of destroying it, so it can still be asked after its
    // end.
    EXPECT_FALSE(shotDown->IsActive());
    EXPECT_EQ(MachineDamage(), 0);

    const Ref<Object> touched = drop(-3);
    RunFor(0.1f);
    EXPECT_FALSE(touched->IsActive());
    // The bomb shot down added nothing, so the 20 come from this contact alone.
    EXPECT_EQ(MachineDamage(), 20);
}

}  // namespace
}  // namespace vmag
