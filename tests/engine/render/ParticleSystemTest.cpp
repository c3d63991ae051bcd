/*
 * Checks when particle systems emit, how their particles move, which clock they follow and how an
 * effect ends, and then how far a trail reaches back. Each test builds its component from a line
 * of fields, lets simulated time pass with Step or RunFor, and reads counts and positions without
 * drawing anything.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/TrailRenderer.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

struct ParticleSystemTest : SceneTest {
    ParticleSystem& System(const std::string& fields) {
        return BuildWith<ParticleSystem>("{sprite: effects/dot, " + fields + "}");
    }
};

// Lifetimes of 5 to 6 seconds outlast the second that is run, so the count is what was emitted. A
// burst of 2.2 gives 3, a rate of 21 over 0.5 seconds gives 10 of 10.5, and a loop of 0.3 seconds
// bursts at 0, 0.3, 0.6 and 0.9. A system still counts as emitting while a burst lies ahead or it
// loops.
TEST_F(ParticleSystemTest, EmitsWhatItsScheduleSays) {
    const std::tuple<const char*, int, bool> afterOneSecond[] = {
        {"bursts: [[0, 2.2]]", 3, false},
        {"bursts: [[0, 1], [0.5, 2], [1.5, 4]]", 3, true},
        {"bursts: [[0, 1], [0.5, 2]], delay: 0.7", 1, true},
        {"bursts: [[0, 1]], loop: true, duration: 0.3", 4, true},
        {"rate: 21, duration: 0.5", 10, false},
        {"rate: 1000, loop: true, maxParticles: 50", 50, true},
        {"bursts: [[0, 1]], playOnEnable: false", 0, false},
    };
    for (const auto& [fields, count, emitting] : afterOneSecond) {
        ParticleSystem& system = System(std::string("lifetime: [5, 6], ") + fields);
        RunFor(1);
        EXPECT_EQ(system.ParticleCount(), count) << fields;
        EXPECT_EQ(system.IsEmitting(), emitting) << fields;
    }
}

TEST_F(ParticleSystemTest, FlightMatchesSmallStepsOfDragAndGravity) {
    for (float drag : {0.0f, 3.0f}) {
        ParticleSystem& system = System("lifetime: 9, speed: 4, direction: 0, spread: 0, gravity: [0, -2, 0]");
        system.drag = drag;
        system.EmitAt({1, 1, 0}, 1);
        RunFor(1);

        // A plain sum over 1000 steps of a millisecond serves as the reference. Without drag it
        // ends near (5, 0): 4 to the right and half of 2 down.
        Vec3 position(1, 1, 0);
        Vec3 velocity(4, 0, 0);
        for (int step = 0; step < 1000; ++step) {
            velocity += (system.gravity - velocity * drag) * 0.001f;
            position += velocity * 0.001f;
        }
        EXPECT_LT(Distance(system.ParticlePosition(0), position), 0.01f) << drag;
    }
}

TEST_F(ParticleSystemTest, BurstsWhereItIsPlacedAndOnlyLocalParticlesFollowFromThere) {
    for (bool world : {true, false}) {
        ParticleSystem& system = System(fmt::format("bursts: [[0, 1]], worldSpace: {}", world));
        // The move comes before the first step, so the burst must use this place and not the one
        // where the system was built.
        system.SetPosition({1, 0, 0});
        Step();
        system.SetPosition({2, 0, 0});
        EXPECT_EQ(system.ParticlePosition(0).x, world ? 1 : 2);
    }
}

TEST_F(ParticleSystemTest, OnlyTheRealClockRunsThroughAFreezeAndPlayDrawsAreUntouched) {
    // Seeding with 1 again rewinds the generator to where this draw was made. The last line gets
    // the same number only if the particle systems took none from it in between.
    const float expected = Random::Fraction();
    Random::Seed(1);
    Clock::SetScale(0);
    ParticleSystem& frozen = System("bursts: [[0, 1]], lifetime: 0.1");
    ParticleSystem& running = System("bursts: [[0, 1]], lifetime: 0.1, realTime: true");
    RunFor(0.5f);
    EXPECT_EQ(frozen.ParticleCount(), 1);
    EXPECT_FALSE(running.IsPlaying());
    EXPECT_EQ(Random::Fraction(), expected);
}

TEST_F(ParticleSystemTest, AnEffectEndsWithItsLastChildAndPlaysAgainWhenReused) {
    Object& effect = Build(R"(
components: {ParticleSystem: {whenDone: Deactivate}}
children: [{components: {ParticleSystem: {sprite: effects/dot, loop: true, rate: 60, lifetime: 0.5}}}])");
    RunFor(1);
    // Stopping the parent stops the looping child as well. The child's last particles live for 0.5
    // seconds, so the effect is still active after 0.3 and has switched itself off after 0.6.
    effect.Get<ParticleSystem>()->Stop();
    RunFor(0.3f);
    EXPECT_TRUE(effect.IsActive());
    RunFor(0.3f);
    EXPECT_FALSE(effect.IsActive());

    effect.SetActive(true);
    RunFor(0.3f);
    // At 60 a second, 0.3 seconds give about 18 particles, so the child plays again along with its
    // parent.
    EXPECT_GT(effect.Child(0).Get<ParticleSystem>()->ParticleCount(), 10);
}

using TrailRendererTest = SceneTest;

TEST_F(TrailRendererTest, ReachesBackItsLifetimeAndForgetsWhenDisabled) {
    auto& trail = BuildWith<TrailRenderer>("{lifetime: 0.5, minDistance: 0.25}");
    for (int frame = 0; frame < 60; ++frame) {
        trail.Owner().Move({0.1f, 0, 0});
        Step();
    }
    // The object has moved 60 * 0.1 = 6. In half a second it covers 30 frames, or 3 units, so the
    // oldest point is at 3; the newest comes first.
    EXPECT_NEAR(trail.Path().front().x, 6, 0.01f);
    EXPECT_NEAR(trail.Path().back().x, 3, 0.01f);

    trail.Owner().SetActive(false);
    trail.Owner().SetActive(true);
    EXPECT_THAT(trail.Path(), testing::IsEmpty());
}

}  // namespace
}  // namespace vmag
