/*
 * Checks Bezier splines and gradient blends against values worked out by hand. The spline tests
 * start from the same open curve, then sample it or edit its joints, loop and number of segments.
 */
#include "game/common/B_BezierSpline.h"
#include "game/common/GradientBlend.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using Mode = B_BezierSpline::BezierControlPointMode;

// Two cubic segments share point 3: the first runs 3 units along x, the second 4 units up.
B_BezierSpline OpenSpline() {
    B_BezierSpline spline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {3, 3}, {3, 4}});
    spline.SetLoop(false);
    return spline;
}

TEST(BezierSpline, SamplesItsSegmentsAndClamps) {
    const B_BezierSpline spline = OpenSpline();
    const std::tuple<float, Vec3, int> cases[] = {
        {-1, {0, 0, 0}, 0}, {0.25f, {1.5f, 0, 0}, 0}, {0.5f, {3, 0, 0}, 3}, {1.5f, {3, 4, 0}, 3}};
    // t covers both segments, so 0.25 is the middle of the first. The id is the index of the
    // segment's first point, and t outside 0 to 1 is clamped.
    for (const auto& [t, point, id] : cases) {
        EXPECT_EQ(spline.GetPoint(t), point) << t;
        EXPECT_EQ(spline.GetPointID(t), id) << t;
    }
    EXPECT_EQ(spline.GetDirection(1), kUp);
    // The distance becomes a share of the whole length, 3.5 / 7 = 0.5, which is the joint and not
    // the point 3.5 along the curve.
    EXPECT_TRUE(Same(spline.GetPointAtDistance(-3.5f), spline.GetPoint(0.5f)));
}

TEST(BezierSpline, EditsKeepJointRulesAndTheLoop) {
    B_BezierSpline spline = OpenSpline();
    spline.SetControlPointMode(3, Mode::Aligned);
    // Aligned keeps point 4 at its distance of 2 but turns it opposite point 2; Mirrored also
    // takes over the distance of 1.
    EXPECT_EQ(spline.GetControlPoint(4), Vec3(5, 0, 0));
    spline.SetControlPointMode(3, Mode::Mirrored);
    spline.SetControlPoint(3, {3, 1, 0});
    EXPECT_EQ(spline.GetControlPoint(4), Vec3(4, 1, 0));

    spline.AddCurve();
    EXPECT_EQ(spline.GetControlPoint(9), Vec3(9, 4, 0));
    spline.SetLoop(true);
    // In a loop, points 0 and 9 are one joint, so both move and take neighbor 8 along by the same
    // step.
    spline.SetControlPoint(0, {0, -1, 0});
    EXPECT_EQ(spline.GetControlPoint(9), Vec3(0, -1, 0));
    EXPECT_EQ(spline.GetControlPoint(8), Vec3(7, 3, 0));
    // One more removal than there are segments: the last one stays.
    for (int i = 0; i < 4; ++i) spline.RemoveCurve();
    EXPECT_EQ(spline.CurveCount(), 1);
}

TEST(GradientBlend, KeepsTheKeysOfBoth) {
    const Gradient a{{{0, kBlack}, {0.5f, kWhite}, {1, kBlack}}};
    const Gradient b{{{0, kBlack}}, {{{0, 1}, {0.25f, 0}}}};
    EXPECT_EQ(Util::Gradient::Lerp(a, b, 0.5f).Evaluate(0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Keys lie at 0, 0.25, 0.5 and 1; without alpha, the one at 0.25 drops out.
    EXPECT_EQ(Util::Gradient::Lerp(a, b, 0.5f).keys.size(), 4);
    EXPECT_EQ(Util::Gradient::LerpNoAlpha(a, b, 0.5f).keys.size(), 3);
}

}  // namespace
}  // namespace vmag
