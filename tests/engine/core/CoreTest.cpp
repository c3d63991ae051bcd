/*
 * Checks the basic tools that other code builds on: number conversion, rotations, curves, text
 * formats, random numbers, events and tasks. Most cases compare a result with a value worked out
 * by hand; the last two are about order instead, namely which handlers a raise reaches and on
 * which thread a continuation runs.
 */
#include <thread>

#include "engine/core/Curve.h"
#include "engine/core/Format.h"
#include "engine/core/Task.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using CoreTest = SceneTest;

TEST_F(CoreTest, ConversionsToIntAreTotal) {
    // Halves go to the even neighbour. NaN becomes 0, and values out of range stop at the limits
    // of int, where a plain cast would be undefined.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(CeilToInt(NAN), 0);
    EXPECT_EQ(FloorToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(TruncateToInt(3e9f), INT_MAX);
}

TEST_F(CoreTest, HeadingsSurviveTheRoundTripThroughEulerAngles) {
    for (float a = -180; a <= 180; a += 7.5f) {
        const Quat rotation = FromEuler(-a, 90, 90);
        EXPECT_LT(Distance(rotation * kForward, Vec3(FromHeading(a), 0)), 1e-5f) << a;
        const Vec3 angles = ToEuler(rotation);
        // Several sets of angles describe one rotation, so the rotations are compared and not the
        // angles.
        EXPECT_TRUE(Same(FromEuler(angles), rotation)) << a;
        for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(angles[axis] >= 0 && angles[axis] < 360) << a;
    }
    EXPECT_LT(Distance(ToEuler(FromEuler(0, 0, -30)), Vec3(0, 0, 330)), 1e-3f);
    EXPECT_TRUE(Same(LookRotation(kRight, kUp), FromEuler(0, 90, 0)));
}

TEST_F(CoreTest, CurvesBendByTheirSlopesAndClamp) {
    EXPECT_EQ(Curve().Evaluate(1), 0);
    const Curve curve{{{0, 0, 0, 0}, {2, 10, 0, {}}, {4, 20}}};
    // With flat slopes the first stretch is a smooth step: at 0.5, t = 0.25 and 10 * (3t² - 2t³) =
    // 1.5625. Where slopes are left out it is straight, so 2.5 gives 12.5. Times outside the keys
    // take the end values.
    const std::pair<float, float> cases[] = {{-1, 0}, {0.5f, 1.5625f}, {1, 5}, {2.5f, 12.5f}, {9, 20}};
    for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
}

TEST_F(CoreTest, FormatsFollowTheirPatterns) {
    // 59.5 rounds to 60 without carrying into the minutes, and doubled braces stand for single
    // ones around the third argument.
    EXPECT_EQ(Format("{0:00}:{1:00} {{{2}}}", 3, 59.5f, "x"), "03:60 {x}");
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567.5, "N0", "1,234,568"}, {0.5, "F2", "0.50"}, {-0.004, "0.##", "0"},
        {1.5, "0.##", "1.5"},           {0.25, "0%", "25%"}, {-7, "D3", "-007"},
        {1200, "#,0", "1,200"},         {2, "x0.0", "x2.0"}};
    for (const auto& [number, pattern, text] : cases) EXPECT_EQ(FormatNumber(number, pattern), text);
    for (const char* bad : {"{", "}", "{1}", "{a}", "{0:Q}"})
        EXPECT_THROW(Format(bad, 1), std::invalid_argument) << bad;
}

TEST_F(CoreTest, OneSeedGivesOneSequenceWhateverOtherGeneratorsDraw) {
    RandomGenerator other("other");
    const auto draw = [] { return std::vector{Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(5, 5)}; };
    Random::Seed(7);
    const auto first = draw();
    Random::Seed(7);
    // A draw from the other generator must not move the seeded sequence on.
    other.Fraction();
    EXPECT_EQ(draw(), first);
    EXPECT_NE(draw(), first);
    EXPECT_EQ(first.back(), 5);
}

TEST_F(CoreTest, ARaiseRunsTheHandlersItBeganWith) {
    Event<int> event;
    Entity removed;
    auto destroyed = std::make_unique<Entity>();
    std::string calls;
    event.Subscribe(&listener, [&](int round) {
        calls += "a";
        if (round > 0) return;
        event.Unsubscribe(&removed);
        event.Subscribe(&listener, [&] { calls += "d"; });
        destroyed.reset();
    });
    event.Subscribe(&removed, [&] { calls += "b"; });
    event.Subscribe(destroyed.get(), [&] { calls += "c"; });
    event.Raise(0);
    event.Raise(1);
    // The first raise gives "ab": b still runs although a has just unsubscribed it, c is skipped
    // because its owner is destroyed, and d joined too late. The second gives "ad".
    EXPECT_EQ(calls, "abad");
}

TEST_F(CoreTest, ContinuationsRunOnTheMainThreadWhileTheirOwnerLives) {
    const Promise<int> promise;
    auto gone = std::make_unique<Entity>();
    const auto doubled = promise.GetTask().Map([](const Task<int>& task) { return task.Result() * 2; });
    const auto thread = doubled.Then(&listener, [](const auto&) { return std::this_thread::get_id(); });
    const auto orphan = doubled.Then(gone.get(), [](const auto&) { ADD_FAILURE(); });
    const auto failing = doubled.Then(&listener, [](const auto&) { throw std::runtime_error("no"); });
    gone.reset();

    std::thread([&] { promise.Resolve(21); }).join();
    // Map has already run when the resolving thread ends, without a step. The Then handlers wait
    // for Step, which runs them on the main thread.
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_FALSE(thread.IsDone());
    Step();
    EXPECT_EQ(thread.Result(), std::this_thread::get_id());
    // Its owner went before the promise was resolved, so the handler is dropped and its task
    // cancelled instead of left waiting.
    EXPECT_TRUE(orphan.Cancelled());
    EXPECT_EQ(failing.ErrorText(), "no");
}

}  // namespace
}  // namespace vmag
