/*
 * Hits, raises and kills a lone Health object to pin down its loss, cap and death rules.
 */
#include "game/run/Health.h"

#include "support/SceneTest.h"

namespace vmag {
namespace {

using HealthTest = SceneTest;

TEST_F(HealthTest, BigHitsCostLivesAndShieldForASecondOfRealTime) {
    Health& health = BuildWith<Health>("{useLivesSystem: true}");
    Step();
    std::vector<int> losses;
    health.OnHealthLoss.Subscribe(&listener, [&](const HealthArgs& args) { losses.push_back(args.healthLost); });
    Clock::SetScale(0);
    health.DoDamage(9, true, true);
    for (int life = 0; life < 3; ++life) {
        // The 10 costs 45 and the 50 right after it costs nothing, because the shield runs on real
        // time while the clock stands at 0. The last hit reports 100, though 9 + 45 + 45 leaves
        // just 1.
        health.DoDamage(10, true, true);
        if (life < 2) health.DoDamage(50, true, true);
        RunFor(1.05f);
    }
    EXPECT_THAT(losses, testing::ElementsAre(9, 45, 45, 100));
    EXPECT_EQ(health.currentHealth, 0);
}

TEST_F(HealthTest, ANewMaximumAddsItsGainOrCaps) {
    Health& health = BuildWith<Health>();
    Step();
    health.DoDamage(30, false, false);
    // 70 gains the 20 by which the maximum grows; lowering the maximum to 60 then cuts 90 to 60.
    health.UpdateMaxHealth(120);
    EXPECT_EQ(health.currentHealth, 90);
    health.UpdateMaxHealth(60);
    EXPECT_EQ(health.currentHealth, 60);
    health.Heal(INT_MAX);
    EXPECT_EQ(health.currentHealth, 60);
}

TEST_F(HealthTest, ADeathEffectIsMadeOnceAndClearedAway) {
    Object& object = Build(
        "[{components: {Health: {destroyEffect: /Hidden/Wreck}}}, {name: Hidden, active: false, children: [{name: "
        "Wreck}]}]");
    Step();
    for (int hit = 0; hit < 2; ++hit) object.Get<Health>()->DoDamage(100, true, true);
    // Two built objects plus one wreck: the second hit on the dead object adds none.
    EXPECT_EQ(World::Top().ChildCount(), 3);
    RunFor(4.1f);
    EXPECT_FALSE(FindNamed("Wreck"));
}

}  // namespace
}  // namespace vmag
