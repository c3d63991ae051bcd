/*
 * Advances tweens on the test clock and compares the value last handed to their callbacks with the
 * one that the elapsed time calls for, after checking the easing curves by themselves.
 */
#include "engine/animation/Tween.h"

#include "support/SceneTest.h"

namespace vmag {
namespace {

using TweenTest = SceneTest;

TEST(EaseTest, EveryGlideRunsFromZeroToOneWithoutAJump) {
    for (const auto& [name, number] : TypeOf<Ease>().enumerators) {
        const auto ease = static_cast<Ease>(number);
        if (ease == Ease::Step) continue;
        // Samples a thousandth apart may differ by at most 0.03, so a curve that leaps anywhere
        // fails.
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.03f) << name << i;
    }
    EXPECT_FLOAT_EQ(Eased(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Eased(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
}

TEST_F(TweenTest, GoesOutAndBackOnTheRealClock) {
    Clock::SetScale(0);
    float value = -1;
    int completions = 0;
    StartTween(listener, {.from = 2,
                          .to = 4,
                          .seconds = 0.5f,
                          .loops = 2,
                          .yoyo = true,
                          .realTime = true,
                          .onUpdate = [&](float now) { value = now; },
                          .onComplete = [&] { ++completions; }});
    RunFor(0.6f);
    // The first leg takes 0.5 s from 2 to 4; the other 0.1 s is a fifth of the way back: 4 - 0.2 *
    // 2 = 3.6.
    EXPECT_NEAR(value, 3.6f, 1e-3f);
    EXPECT_EQ(completions, 0);
    RunFor(1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OutlastsDeactivationButNotItsOwner) {
    Object& owner = CreateObject("Owner");
    float value = 0;
    StartTween(owner, {.onUpdate = [&](float now) { value = now; }, .onComplete = [] { FAIL(); }});
    owner.SetActive(false);
    RunFor(0.5f);
    DestroyNow(owner);
    RunFor(1);
    // The 0.5 s all passed while the owner was inactive; the second after its destruction adds
    // nothing.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace vmag
