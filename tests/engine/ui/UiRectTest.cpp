/*
 * Checks how a UiRect turns anchors, margins and pivot into a place on a canvas of 1080 by 1920
 * units, and how it keeps up when its parent, its object, the window or the camera changes. Screen
 * positions count from the bottom left, while a local position counts from the parent's middle.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

class UiRectTest : public InterfaceTest {
public:
    // The window size is global state and would otherwise reach the tests that run afterwards.
    ~UiRectTest() override { Screen::Reset(); }
};

TEST_F(UiRectTest, AnchorsPlaceItBeforeTheFirstFrame) {
    // Margins read left, bottom, right, top: [10, 20, 30, 40] leaves a width of 1080 - 40 = 1040
    // around x = (10 + 1050) / 2 = 530. A named anchor also sets the pivot, so Top puts the center
    // at 1920 - 80 - 60 = 1780, but a pivot that is written out wins, even ahead of the anchor.
    // FillBottom ignores the vertical margins.
    const struct {
        const char* fields;
        Vec2 center;
        Vec2 size;
    } cases[] = {
        {"{position: [10, 20], size: [100, 50]}", {550, 980}, {100, 50}},
        {"{anchor: Top, position: [0, -80], size: [600, 120]}", {540, 1780}, {600, 120}},
        {"{pivot: [0.5, 0.5], anchor: BottomLeft, size: [100, 100]}", {0, 0}, {100, 100}},
        {"{anchor: Fill, margin: [10, 20, 30, 40]}", {530, 950}, {1040, 1860}},
        {"{anchor: FillBottom, size: [0, 100], margin: [40, 9, 40, 9]}", {540, 50}, {1000, 100}},
        {"{anchorMin: [0, 0.5], anchorMax: [0.5, 1]}", {270, 1440}, {540, 960}},
    };
    for (const auto& [fields, center, size] : cases) {
        Object& canvas = BuildCanvas(fmt::format("[{{children: [{{components: {{UiRect: {}}}}}]}}]", fields));
        Object& original = canvas.Child(0).Child(0);
        // No Step runs before the checks, and a spawned copy must be in place as early as its
        // original.
        for (Object* object : {&original, &Spawn(original, canvas)}) {
            EXPECT_THAT(object->Get<UiRect>()->ScreenCenter(), IsAt(center.x, center.y)) << fields;
            EXPECT_THAT(object->Get<UiRect>()->Size(), IsAt(size.x, size.y)) << fields;
        }
    }
}

TEST_F(UiRectTest, ItAndItsObjectMoveEachOther) {
    BuildCanvas(R"(
      - name: Parent
        components: {UiRect: {size: [200, 200]}}
        children: [{name: Child, components: {UiRect: {anchor: Right, size: [10, 10]}}}])");
    UiRect& child = Named("Child");

    // The right edge of the parent lies at x = 100, so -30 from it is 70, and a local 50 reads
    // back as -50. At a width of 400 the edge moves to 200 and the child to 150.
    child.SetAnchoredX(-30);
    EXPECT_THAT(child.Owner().LocalPosition(), IsAt(70, 0));
    child.Owner().SetLocalPosition({50, 5, 0});
    EXPECT_THAT(child.AnchoredPosition(), IsAt(-50, 5));
    Named("Parent").SetWidth(400);
    EXPECT_THAT(child.Owner().LocalPosition(), IsAt(150, 5));
}

TEST_F(UiRectTest, ANewParentKeepsTheAnchoredOrTheWorldPosition) {
    Object& canvas = BuildCanvas(R"(
      - {name: Holder}
      - name: Box
        components: {UiRect: {position: [100, 0], size: [200, 200]}}
        children:
          - {name: A, components: {UiRect: {anchor: Left, position: [20, 0]}}}
          - {name: B, components: {UiRect: {anchor: Left, position: [20, 0]}}})");
    // A keeps its 20 from the left edge, now that of the canvas: -540 + 20 = -520. B keeps its
    // place on the screen: the left edge of Box at 640 - 100 = 540, plus 20.
    Named("A").Owner().SetParent(canvas.Child(0), Keep::LocalPose);
    Named("B").Owner().SetParent(canvas, Keep::WorldPose);
    Step();

    EXPECT_THAT(FindNamed("A")->LocalPosition(), IsAt(-520, 0));
    EXPECT_THAT(Named("B").ScreenCenter(), IsAt(560, 960));
}

TEST_F(UiRectTest, OffsetsMoveOneCornerEach) {
    BuildCanvas("[{name: A, components: {UiRect: {anchor: Fill, margin: [10, 10, 10, 10]}}}]");
    // The upper right corner stays at -10, so the size becomes 1080 - 10 = 1070 by 1920 - 10 + 40
    // = 1950.
    Named("A").SetOffsetMin({0, -40});

    EXPECT_THAT(Named("A").OffsetMax(), IsAt(-10, -10));
    EXPECT_THAT(Named("A").Size(), IsAt(1070, 1950));
}

TEST_F(UiRectTest, TheReferenceAreaFitsEveryScreen) {
    Canvas& canvas = *BuildCanvas("[]").Get<Canvas>();
    // The area grows in one direction and never falls below 1080 by 1920: a narrow window keeps
    // the width, a wide one the height.
    const std::pair<PixelSize, Vec2> cases[] = {{{540, 1200}, {1080, 2400}}, {{750, 1000}, {1440, 1920}}};
    for (const auto& [window, size] : cases) {
        Screen::SetWindowSize(window);
        Screen::FitToWindow();
        Step();
        EXPECT_LT(Distance(canvas.Area().Size(), size), 2);
    }
}

TEST_F(UiRectTest, AnElementStaysOnScreenAndInTheWorldAsTheCameraMoves) {
    Camera& camera = *Build("{position: [0, 0, -10], components: {Camera: {}}}").Get<Camera>();
    BuildCanvas("[{name: Coin, components: {UiRect: {anchor: TopLeft, position: [100, -200]}}}]");
    camera.fieldOfView = 35;
    camera.Owner().Move({1, 2, 0});
    camera.Owner().SetEuler({0, 0, 5});
    // The step lets the element take its new world position, which must lie under the same pixel
    // and still on the plane z = 0.
    Step();

    EXPECT_THAT(Named("Coin").ScreenCenter(), IsAt(100, 1720));
    EXPECT_THAT(camera.WorldToScreen(Named("Coin").Position()), IsAt(100, 1720));
    EXPECT_NEAR(Named("Coin").Position().z, 0, 1e-4);
}

}  // namespace
}  // namespace vmag
