/*
 * Draws small canvases built from YAML and checks the colour of single pixels. Each test builds
 * its objects with BuildCanvas and then calls Shown, which steps the scene before it captures the
 * picture, so changes made between two calls are in the next one. Points are in canvas units from
 * the middle of the screen, with y up, and many lie just inside or outside an expected edge.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "support/PictureTest.h"

namespace vmag {
namespace {

class CanvasTest : public PictureTest {
public:
    Object& BuildCanvas(const std::string& children, const std::string& fields = "{}") {
        return Build("components: {Canvas: " + fields + "}\nchildren: " + children);
    }

    // The pixel at a point given in canvas units from the middle of the screen.
    Pixel Shown(float x, float y) {
        Step();
        const Bitmap picture = renderer.Capture();
        // Bitmap rows run downwards while canvas y runs up, hence the minus before y.
        const Vec2 pixel = Vec2(picture.width, picture.height) / 2.f + Vec2(x, -y) * Canvas::ScaleFactor();
        return picture.At(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }
};

TEST_F(CanvasTest, ASlicedImageKeepsItsBorder) {
    // Green, in a red border a quarter as wide.
    constexpr int kSide = 16;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < kSide * kSide; ++i) {
        const bool inner = i % kSide >= 4 && i % kSide < 12 && i / kSide >= 4 && i / kSide < 12;
        pixels.insert(pixels.end(), {uint8_t(inner ? 0 : 255), uint8_t(inner ? 255 : 0), 0, 255});
    }
    const auto texture = std::make_shared<Texture>(kSide, kSide);
    texture->Update(pixels);
    const auto sprite = Sprite::FromTexture(texture);
    const auto image =
        BuildCanvas("[{components: {UiRect: {size: [1000, 1000]}, Image: {pixelScale: 10}}}]").GetInChildren<Image>();
    image->ShowOwnSprite(sprite);
    // Without a border the sprite is stretched whole: its red quarter reaches from 500 in to 250,
    // so 380 is red.
    EXPECT_THAT(Shown(380, 0), IsRgb(255, 0, 0));

    // The sprite is changed after the image took it, and the image must follow: the border now
    // keeps its own width and green reaches beyond 380.
    sprite->border = {4, 4, 4, 4};
    EXPECT_THAT(Shown(380, 0), IsRgb(0, 255, 0));
    EXPECT_THAT(Shown(485, 0), IsRgb(255, 0, 0));
    EXPECT_THAT(Shown(0, -485), IsRgb(255, 0, 0));
}

TEST_F(CanvasTest, FillsShowTheirShare) {
    // A radial fill starts at the top and runs clockwise: 0.125 is 45 degrees, which covers (200,
    // 380) at about 28 and not (380, 200) at about 62. A horizontal 0.25 of 800 units ends at
    // -200, between -220 and -180.
    const struct {
        const char* fields;
        Vec2 lit;
        Vec2 dark;
    } cases[] = {
        {"fill: Radial, fillAmount: 0.125", {200, 380}, {380, 200}},
        {"fill: Radial, fillAmount: 0.625", {-200, -380}, {-380, -200}},
        {"fill: Radial, fillAmount: 0.25, fillReversed: true", {-380, 380}, {380, 380}},
        {"fill: Horizontal, fillAmount: 0.25", {-220, 0}, {-180, 0}},
        {"fill: Vertical, fillAmount: 0.25, fillReversed: true", {0, 220}, {0, 180}},
    };
    for (const auto& [fields, lit, dark] : cases) {
        Object& canvas =
            BuildCanvas(fmt::format("[{{components: {{UiRect: {{size: [800, 800]}}, Image: {{{}}}}}}}]", fields));
        EXPECT_THAT(Shown(lit.x, lit.y), IsRgb(255, 255, 255)) << fields;
        EXPECT_THAT(Shown(dark.x, dark.y), IsRgb(0, 0, 0)) << fields;
        // A canvas left alive could show through at the next case's dark point.
        DestroyNow(canvas);
    }
}

TEST_F(CanvasTest, AScrollViewShowsOnlyWhatIsInView) {
    Object& canvas = BuildCanvas(R"(
      - components: {UiRect: {size: [400, 400]}, ScrollView: {content: ./Content}}
        children:
          - name: Content
            components: {UiRect: {anchor: Top, size: [900, 1200]}, Image: {color: "#ff0000"}}
            children: [{components: {UiRect: {anchor: FillBottom, size: [0, 400]}, Image: {color: "#0000ff"}}}])");
    EXPECT_THAT(Shown(0, -180), IsRgb(255, 0, 0));
    EXPECT_THAT(Shown(0, -220), IsRgb(0, 0, 0));
    EXPECT_THAT(Shown(220, 0), IsRgb(0, 0, 0));

    // Position 0 is the bottom of the content, where the blue strip, 400 units tall, fills the
    // whole view.
    canvas.GetInChildren<ScrollView>()->SetVerticalPosition(0);
    EXPECT_THAT(Shown(0, 180), IsRgb(0, 0, 255));
    EXPECT_THAT(Shown(0, 220), IsRgb(0, 0, 0));
}

TEST_F(CanvasTest, InnerCanvasesSortByThemselvesButFadeAndHideWithTheOuter) {
    Object& canvas = BuildCanvas(R"(
      - components: {UiGroup: {alpha: 0.5}}
        children: [{components: {Canvas: {layer: Panels}, Image: {color: "#ff0000"}}}]
      - components: {Image: {color: "#0000ff"}})");
    // The Panels layer draws above the blue image although that comes later in the tree, and the
    // outer alpha of 0.5 mixes the two.
    EXPECT_THAT(Shown(0, 0), IsRgb(128, 0, 128));

    canvas.Get<Canvas>()->SetEnabled(false);
    EXPECT_THAT(Shown(0, 0), IsRgb(0, 0, 0));

    canvas.Get<Canvas>()->SetEnabled(true);
    // Being onTop outranks the layer: a canvas on Ground covers the inner one on Panels.
    BuildCanvas("[{components: {Image: {color: '#00ff00'}}}]", "{onTop: true, layer: Ground}");
    EXPECT_THAT(Shown(0, 0), IsRgb(0, 255, 0));
}

// As a window pops in: what it shows shrinks towards its pivot, inner canvases too, while touches land where it
// settles.
TEST_F(CanvasTest, AGroupScalesWhatIsDrawnButNotWhereTouchesLand) {
    BuildCanvas(R"(
      - name: Window
        components:
          UiRect: {pivot: [0.5, 1], position: [0, 200], size: [400, 400]}
          UiGroup: {scale: 0.5}
          Image: {color: "#0000ff", takesTouches: true}
        children: [{components: {UiRect: {anchor: FillBottom, size: [0, 100]}, Canvas: {layer: Panels}, Image: {color: "#ff0000"}}}])");
    // The window spans 200 to -200 and shrinks towards its top, so at half scale it ends at 0 and
    // its red strip lies from 50 to 0.
    EXPECT_THAT(Shown(0, 100), IsRgb(0, 0, 255));
    EXPECT_THAT(Shown(0, 25), IsRgb(255, 0, 0));
    EXPECT_THAT(Shown(0, -150), IsRgb(0, 0, 0));

    // A height of -150 is below the drawn window but inside its full size. The red strip that
    // settles there takes no touches, so the hit goes to the window.
    const Ref<Object> hit = HitTest(Screen::Size() / 2.f + Vec2(0, -150) * Canvas::ScaleFactor());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "Window");
}

TEST_F(CanvasTest, ASpriteUnderAnElementIsDrawnThereOnItsOwnLayer) {
    BuildCanvas(R"(
      - components: {UiRect: {position: [300, 500], size: [400, 400]}, Image: {color: "#0000ff"}}
        children: [{scale: 200, components: {SpriteRenderer: {sprite: ui/circle_white, layer: Panels}}}])");
    camera->fieldOfView = 30;
    // The circle must reach 45 units from the element's middle but not 85, whatever perspective
    // the camera has.
    EXPECT_THAT(Shown(345, 500), IsRgb(255, 255, 255));
    EXPECT_THAT(Shown(385, 500), IsRgb(0, 0, 255));
}

}  // namespace
}  // namespace vmag
