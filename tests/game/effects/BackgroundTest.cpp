/*
 * Runs scrolling backgrounds and side decorations in small scenes and measures the tiles that
 * result. The scroller tests build a ground object with a hidden tile template, a camera and a
 * game manager, let time pass, then sort the tiles of one sorting order by height to look for
 * gaps. The decoration test needs just one step, since the pieces are placed at the start.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BackgroundCustomObject.h"
#include "game/effects/BackgroundScroller.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

class BackgroundTest : public SceneTest {
public:
    // Splices the given fields into the scroller's own component. The tile template sits under an
    // inactive parent, so it is not drawn itself, and the step lets the components start before
    // the scroller is handed out.
    BackgroundScroller& BuildScroller(const std::string& fields) {
        Object& ground = Build(R"(
          - components: {BackgroundScroller: {DefaultTemplate: /Hidden/Tile, CenterPos: [0, -6], )" +
                               fields + R"(}}
          - {name: Hidden, active: false, children: [{name: Tile, components: {SpriteRenderer: {}}}]}
          - {position: [0, 0, -10], components: {Camera: {}}}
          - components: {GameManager: {}})");
        Step();
        return *ground.Get<BackgroundScroller>();
    }

    // The widest step between the tiles of one sorting order, which must also reach across the screen.
    static float WidestStep(const BackgroundScroller& scroller, int order) {
        std::vector<float> heights;
        for (const auto& tile : scroller.Owner().GetAllInChildren<SpriteRenderer>()) {
            if (tile->order == order) heights.push_back(tile->Position().y);
        }
        std::ranges::sort(heights);
        EXPECT_LT(heights.front(), -4);
        EXPECT_GT(heights.back(), 4);
        float widest = 0;
        // Heights of -5, 0 and 4.5 give steps of 5 and 4.5, so the result is 5. With
        // BackgroundSize 5, anything wider would be a visible seam.
        for (size_t i = 1; i < heights.size(); ++i) widest = std::max(widest, heights[i] - heights[i - 1]);
        return widest;
    }

    static constexpr const char* kLayer =
        "AmountAtStart: 6, BackgroundSize: 5, BackgroundSpeed: 10, BackgroundSprites: [effects/dot]";
};

TEST_F(BackgroundTest, ClassicLayersAndTheirCompanionsScrollWithoutASeamUntilStopped) {
    // The sorting orders checked below follow from the depths: 0.55 gives -6 and -0.3 gives 3. The
    // second layer is disabled, so its tiles can appear only as the companion that ChildGroup 1
    // names.
    BackgroundScroller& scroller =
        BuildScroller(fmt::format("Backgrounds: [{{{0}, BackgroundDepth: 0.55, HasChildGroup: true, ChildGroup: 1}}, "
                                  "{{{0}, Enabled: false, BackgroundDepth: -0.3}}]",
                                  kLayer));
    RunFor(20);
    for (const int order : {-6, 3}) EXPECT_LE(WidestStep(scroller, order), 5);

    // The multiplier drops by 0.5 a second towards 0: from 1 it is near 0.5 after one second and
    // must be exactly 0 after 2.1, without running on below.
    scroller.SlowBackground(0, 0.5f);
    RunFor(1);
    EXPECT_NEAR(scroller.SpeedMultiplier, 0.5f, 0.05f);
    RunFor(1.1f);
    EXPECT_EQ(scroller.SpeedMultiplier, 0);
}

TEST_F(BackgroundTest, TheQueuedModeSlipsInSetPiecesAtTheirInterval) {
    const BackgroundScroller& scroller = BuildScroller(fmt::format(
        "useNewImplementation: true, BackgroundToLoad: {{Backgrounds: [{{{}}}], SetPieces: [[[3, 3], effects/star]]}}",
        kLayer));
    RunFor(20);
    EXPECT_LE(WidestStep(scroller, 0), 5);
    const auto tiles = scroller.Owner().GetAllInChildren<SpriteRenderer>();
    // Equal bounds of 3 fix the interval, so the number of stars among the tiles is known.
    EXPECT_EQ(std::ranges::count_if(tiles, [](const auto& tile) { return tile->sprite->name == "effects/star"; }), 2);
}

TEST_F(BackgroundTest, DecorationsTakeDistinctPointsAndStickToTheirSide) {
    // Five pieces are allowed and three exist, but two points leave room for two.
    Build(R"(
      components: {BackgroundCustomObject: {pointsRight: [./P, ./Q], potentialPiecesRight: [./A, ./B, ./C], maxPiecesRight: 5}}
      children:
        - {name: P, position: [0, 1]}
        - {name: Q, position: [0, 2]}
        - &piece {name: A, components: {BackgroundCustomPiece: {StickToRightSide: true, SideOffset: [0.1, 0.3]}}}
        - {<<: *piece, name: B}
        - {<<: *piece, name: C})");
    Step();
    const auto shown = FindAll<BackgroundCustomPiece>();
    ASSERT_EQ(shown.size(), 2);
    // The points are at heights 1 and 2. A sum of 3 needs one piece on each; both on the same
    // point would give 2 or 4.
    EXPECT_EQ(shown[0]->Position().y + shown[1]->Position().y, 3);
    // The side offset is drawn from a range 0.2 wide, so x is known only to within 0.1 of the
    // middle.
    EXPECT_NEAR(shown[0]->Position().x, 0.7f, 0.1f);
}

}  // namespace
}  // namespace vmag
