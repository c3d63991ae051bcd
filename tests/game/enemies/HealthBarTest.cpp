/*
 * Checks two kinds of health bar by changing health through the game's own calls, letting
 * simulated time pass and reading the bar's parts. One bar is built here from strips whose
 * horizontal scale is a share of the maximum; the other is the one a launched enemy carries. In
 * both, a loss shows at once while a second strip trails behind.
 */
#include "game/enemies/HealthBar.h"

#include "BattleTest.h"
#include "engine/render/SpriteRenderer.h"

namespace vmag {
namespace {

using HealthBarTest = BattleTest;

TEST_F(HealthBarTest, StripsShowALossAtOnceAndAGainSlowly) {
    Object& object = Build(R"(
        components:
          Health: {maxHealth: 100, spriteHealthBar: .}
          HealthBar: {healthBar: ./Main, gainHealth: ./Gain, loseHealth: ./Loss, barBG: ./Back, barEnd: ./End, hideBeforeDamaged: true}
        children:
          - &strip {name: Main, components: {SpriteRenderer: {}}}
          - {<<: *strip, name: Gain}
          - {<<: *strip, name: Loss}
          - {<<: *strip, name: Back}
          - {name: End, position: [2, 0]})");
    const HealthBar& bar = *object.Get<HealthBar>();
    Step();
    EXPECT_FALSE(bar.generalBar->visible);

    object.Get<Health>()->DoDamage(60, false, false);
    EXPECT_TRUE(bar.generalBar->visible);
    EXPECT_FLOAT_EQ(bar.healthBar->LocalScale().x, 0.4f);
    // The lost part starts where the remaining health ends: 0.4 of the way to End at x = 2 gives
    // 0.8.
    EXPECT_FLOAT_EQ(bar.loseHealth->LocalPosition().x, 0.8f);
    RunFor(1);
    EXPECT_NEAR(bar.loseHealth->LocalScale().x, 0.3f, 0.01f);

    object.Get<Health>()->Heal(60);
    RunFor(1);
    // Half of the missing 0.6 is regained after one second, so 0.4 has grown to 0.7.
    EXPECT_NEAR(bar.healthBar->LocalScale().x, 0.7f, 0.01f);
}

TEST_F(HealthBarTest, EnemysBarAppearsWithDamageAndIsHiddenForTheNextLife) {
    IRunnerEnemy& enemy = Launch("SwarmEnemy", {0, 2});
    const HealthBarV3& bar = *enemy.health->healthBarV3;
    Step();
    const float full = bar.hpBar->size->x;
    enemy.TakeDamage(30, false, false, false);
    Step();
    EXPECT_TRUE(bar.hpBar->visible);
    // The health strip has already dropped to a quarter one step after the hit, while the damage
    // strip is still near full width.
    EXPECT_FLOAT_EQ(bar.hpBar->size->x, full / 4);
    EXPECT_GT(bar.damageBar->size->x, full * 0.9f);
    RunFor(2);
    EXPECT_NEAR(bar.damageBar->size->x, full / 4, 0.001f);

    enemy.ResetValues(0, nullptr, 0);
    EXPECT_FALSE(bar.hpBar->visible);
}

}  // namespace
}  // namespace vmag
