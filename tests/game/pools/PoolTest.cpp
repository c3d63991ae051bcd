/*
 * Checks how the effect pool hands out, grows, limits and takes back its copies. The fixture pools
 * three tags: Spark with two copies, Smoke with one copy and a limit of two, and Nothing without a
 * template. A Spark switches itself off after half a second and leaves a Smoke in its place.
 */
#include "game/pools/Poolers.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

class PoolTest : public SceneTest {
public:
    PoolTest() {
        Build(R"(
          - components:
              EffectPooler: {ItemsToPool: [[Spark, 2, /Templates/Spark], [Smoke, 1, /Templates/Smoke, 2], [Nothing, 3]]}
          - name: Templates
            active: false
            children:
              - name: Spark
                components: {DeactivateAfterTime: {DeactivateTime: 0.5, UseEffectOnDeactivate: true, EffectTag: Smoke}}
              - name: Smoke)");
        Step();
    }

    EffectPooler& Pool() { return *EffectPooler::SharedInstance; }
};

TEST_F(PoolTest, HandsOutFreeCopiesAndGrowsByOne) {
    const Ref<Object> first = PlayEffect("Spark", kZero);
    EXPECT_EQ(PlayEffect("Spark", kZero)->name, "Spark_1");
    // Both copies are in use, so a new one is made, and its name repeats a number. The four
    // children are three sparks and one smoke.
    EXPECT_EQ(PlayEffect("Spark", kZero)->name, "Spark_0");
    EXPECT_EQ(Pool().Owner().ChildCount(), 4);

    first->SetActive(false);
    EXPECT_EQ(Pool().GetPooledObject("Spark"), first);
    for (const char* tag : {"", "spark", "Nothing"}) EXPECT_FALSE(Pool().GetPooledObject(tag)) << tag;
}

TEST_F(PoolTest, ALimitedPoolStopsGrowing) {
    EXPECT_TRUE(PlayEffect("Smoke", kZero));
    EXPECT_TRUE(PlayEffect("Smoke", kZero));
    EXPECT_FALSE(PlayEffect("Smoke", kZero));
}

TEST_F(PoolTest, ACopyHeldByAnActiveObjectIsNotHandedOutAfterGrowing) {
    const Ref<Object> held = Pool().GetPooledObject("Smoke");
    // The copy is inactive but now has an active parent; the second argument decides whether that
    // rules it out.
    held->SetParent(CreateObject("Enemy"));
    EXPECT_NE(Pool().GetPooledObject("Smoke", true), held);
    EXPECT_EQ(Pool().GetPooledObject("Smoke", false), held);
}

TEST_F(PoolTest, ATimedEffectReturnsInGameTimeAndLeavesItsSuccessor) {
    const Ref<Object> spark = PlayEffect("Spark", {1, 2, 0});
    // With the game clock stopped, a whole second does not use up the half second the spark has.
    Clock::SetScale(0);
    RunFor(1);
    EXPECT_TRUE(spark->IsActive());

    Clock::SetScale(1);
    RunFor(0.55f);
    EXPECT_FALSE(spark->IsActive());
    EXPECT_EQ(FindNamed("Smoke_0")->Position(), Vec3(1, 2, 0));
}

}  // namespace
}  // namespace vmag
