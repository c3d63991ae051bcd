/*
 * Draws small scenes and compares single pixels, pixel counts or draw calls with values worked out
 * by hand. Quad, AddSprite and Paints put something into the scene; Seen then gives the colour at
 * a point in world units, and each call shows the scene as it stands at that moment. DrawCalls is
 * read after such a picture. Errors raised while drawing are collected by the fixture and fetched
 * with TakeErrors.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PictureTest.h"

namespace vmag {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};

// Paints whatever the test says.
struct Sketch : Drawable {
    std::function<void(Painter&)> paint;

    void Draw(Painter& painter) override {
        // With no transform of its own, a test's rectangles are in world units.
        painter.SetWorldTransform(Mat4(1));
        paint(painter);
    }
};

struct FrameRendererTest : PictureTest {
    // The fields are the inside of the MeshRenderer's braces; doubled braces in the format text
    // stand for single ones.
    Object& Quad(const std::string& fields, const std::string& position = "[0, 0, 0]") {
        return Build(fmt::format("{{position: {}, components: {{MeshRenderer: {{{}}}}}}}", position, fields));
    }

    // Two units square: red, with a green upper left quarter.
    SpriteRenderer& AddSprite(bool repeats = false) {
        // At 20 pixels a unit, 40 pixels make two units, so the sprite reaches from -1 to 1 and
        // the green quarter covers one unit each way.
        Bitmap bitmap(40, 40, kRed);
        for (int y = 0; y < 20; ++y) std::fill_n(&bitmap.At(0, y), 20, kGreen);
        sprite = Sprite::FromTexture(std::make_shared<Texture>(bitmap, repeats));
        sprite->pixelsPerUnit = 20;
        auto& shown = BuildWith<SpriteRenderer>();
        // The renderer is handed a bare pointer, so the fixture's member keeps the sprite alive
        // while it is drawn. A second call in one test would replace that sprite.
        shown.sprite = sprite.get();
        return shown;
    }

    void Paints(std::function<void(Painter&)> paint) { CreateObject("Sketch").Add<Sketch>().paint = std::move(paint); }

    std::shared_ptr<Sprite> sprite;
};

// Each new quad differs in one rank from what is on top. Of two equal quads the newer one wins,
// one farther away stays behind, order 1 beats depth, and layer beats order, whether that is 99 in
// Ground or -99 in Effects.
TEST_F(FrameRendererTest, SortsByLayerThenOrderThenDepthThenAge) {
    Quad("color: '#f00'");
    Quad("color: '#0f0'");
    EXPECT_THAT(Seen(0, 0), IsRgb(0, 255, 0));
    Quad("color: '#00f'", "[0, 0, 1]");
    EXPECT_THAT(Seen(0, 0), IsRgb(0, 255, 0));
    Quad("color: '#ff0', order: 1", "[0, 0, 2]");
    EXPECT_THAT(Seen(0, 0), IsRgb(255, 255, 0));
    Quad("color: '#0ff', layer: Ground, order: 99");
    EXPECT_THAT(Seen(0, 0), IsRgb(255, 255, 0));
    Object& top = Quad("color: '#f0f', layer: Effects, order: -99");
    EXPECT_THAT(Seen(0, 0), IsRgb(255, 0, 255));
    top.Get<MeshRenderer>()->visible = false;
    EXPECT_THAT(Seen(0, 0), IsRgb(255, 255, 0));
}

TEST_F(FrameRendererTest, AGroupLiftsItsMembersTogetherUntilItIsRemoved) {
    // The red quad lies in the Ground layer, but its inner group has order 2, and that is compared
    // with order 1 of its green sibling. Within the holder red is therefore above green.
    Object& holder = Build(R"(
children:
  - components: {SortingGroup: {order: 2}}
    children: [{components: {MeshRenderer: {color: '#f00', layer: Ground}}}]
  - components: {MeshRenderer: {color: '#0f0', order: 1, size: [2, 2]}})");
    Quad("color: '#00f', layer: Hud, size: [3, 3]");

    auto& group = holder.Add<SortingGroup>();
    group.layer = SortingLayer("Onboarding");
    EXPECT_THAT(Seen(0, 0), IsRgb(255, 0, 0));
    // The point is beyond the red quad but inside the green one, which reaches to 1.
    EXPECT_THAT(Seen(0.8f, 0), IsRgb(0, 255, 0));
    // Removes the component alone; its object and children stay, and fall back below the Hud quad.
    DestroyNow(Ref<Component>(group));
    EXPECT_THAT(Seen(0, 0), IsRgb(0, 0, 255));
}

TEST_F(FrameRendererTest, TwoThousandSpritesOfOneAtlasTakeOneDrawCall) {
    for (int i = 0; i < 2000; ++i) {
        auto& shown = CreateObject("Dot").Add<SpriteRenderer>();
        shown.sprite = Sprite::Find(i % 2 ? "effects/glow" : "effects/spark");
        // Blend modes and sprites alternate at different rates, so all four pairs occur and one
        // draw call must carry them together.
        shown.blend = i % 3 ? BlendMode::Alpha : BlendMode::Additive;
        shown.SetPosition({Random::InUnitDisc() * 2.0f, 0});
    }
    EXPECT_GT(Seen(0, 0).r, 200);
    EXPECT_EQ(renderer.DrawCalls(), 1);
}

TEST_F(FrameRendererTest, BlendsAndAddsInOneBatch) {
    Quad("color: [0.4, 0, 0, 1], size: [4, 4]");
    Quad("color: [0, 1, 0, 0.5]", "[-1, 0, 0]");
    Quad("color: [0, 1, 0, 0.5], blend: Additive", "[1, 0, 0]");
    // Blending keeps half of the red, 102 / 2 = 51, and adds half of full green, 128. The additive
    // quad adds the same green and leaves the red at 102.
    EXPECT_THAT(Seen(-1, 0), IsRgb(51, 128, 0));
    EXPECT_THAT(Seen(1, 0), IsRgb(102, 128, 0));
    EXPECT_EQ(renderer.DrawCalls(), 1);
}

TEST_F(FrameRendererTest, ASpriteIsUprightAndFollowsFlipsAndTurns) {
    SpriteRenderer& shown = AddSprite();
    EXPECT_THAT(Seen(-0.5f, 0.5f), IsRgb(0, 255, 0));
    EXPECT_THAT(Seen(-0.5f, -0.5f), IsRgb(255, 0, 0));
    EXPECT_THAT(Seen(1.1f, 0), IsRgb(0, 0, 0));
    shown.flipY = true;
    EXPECT_THAT(Seen(-0.5f, -0.5f), IsRgb(0, 255, 0));
    // Half a turn about the upright axis shows the sprite from behind, mirrored; it must not
    // vanish.
    shown.Owner().SetEuler({0, 180, 0});
    EXPECT_THAT(Seen(0.5f, -0.5f), IsRgb(0, 255, 0));
}

TEST_F(FrameRendererTest, ASizedSpriteKeepsItsBorderOrTiles) {
    SpriteRenderer& shown = AddSprite();
    shown.size = Vec2(4, 4);
    // The border of 22 pixels is 1.1 units wide and takes in the whole green quarter. It keeps its
    // scale while the middle stretches.
    sprite->border = {22, 4, 4, 22};
    EXPECT_THAT(Seen(-1.2f, 1.2f), IsRgb(0, 255, 0));
    // This is 1.3 units from the left edge and so past the border. A sprite stretched as a whole
    // would still be green here, at pixel 13 of 40.
    EXPECT_THAT(Seen(-0.7f, 1.2f), IsRgb(255, 0, 0));
    EXPECT_THAT(Seen(0.5f, -0.5f), IsRgb(255, 0, 0));
    shown.tiled = true;
    // Tiles of two units fill the four, and this point is half a unit into the lower right tile,
    // in its green quarter.
    EXPECT_THAT(Seen(0.5f, -0.5f), IsRgb(0, 255, 0));
}

TEST_F(FrameRendererTest, MaterialsFlashTintShineAndScrollOneRendererAlone) {
    SpriteRenderer& shown = AddSprite(true);
    auto& shared = BuildAsset<Material>("{color: [1, 0.5, 1, 1]}");
    shown.material = shared;
    // From here on changes go to this renderer's own material, and the shared one keeps its white
    // tint.
    Material& own = shown.OwnMaterial();

    own.SetColor("_Albedotintcolor", {0.5f, 1, 1, 1});
    EXPECT_EQ(shared.tint, kWhite);
    // Tint and colour multiply: red is 255 * 1 * 0.5 = 128.
    EXPECT_THAT(Seen(0.5f, 0.5f), IsRgb(128, 0, 0));
    // The picture repeats, so the whole 1000 drops out and half a picture remains. That brings the
    // green quarter here, halved by the material's colour.
    own.SetTextureOffset("_MainTex", {1000.5f, 0});
    EXPECT_THAT(Seen(0.5f, 0.5f), IsRgb(0, 128, 0));

    own.SetKeyword("SHINE_ON", true);
    // The keyword alone changes nothing at this point; the shine has to be moved here first.
    EXPECT_EQ(Seen(0.5f, 0.5f).b, 0);
    own.SetFloat("_ShineLocation", 0.5f);
    EXPECT_GT(Seen(0.5f, 0.5f).b, 180);
    EXPECT_EQ(Seen(0.9f, -0.9f).b, 0);

    own.SetColor("_EmissionColor", kWhite);
    EXPECT_THAT(Seen(0.9f, -0.9f), IsRgb(255, 255, 255));
    EXPECT_THROW(own.SetColor("_Unknown", kWhite), std::invalid_argument);
}

TEST_F(FrameRendererTest, AShadowKeepsItsOffsetAndHidesWithItsSprite) {
    camera->backgroundColor = kWhite;
    SpriteRenderer& shown = AddSprite();
    auto& shadow = shown.Owner().Add<SpriteShadow>();
    shadow.offset = {0, -1.5f, 0};
    shown.Owner().SetEuler({0, 0, 90});
    // The sprite has turned a quarter, yet the shadow is still straight below, so its offset does
    // not turn along. It darkens white by a quarter: 255 * 0.75 = 191.
    EXPECT_THAT(Seen(0, -2), IsRgb(191, 191, 191));
    // Sprite and shadow overlap here, and the sprite is on top.
    EXPECT_THAT(Seen(0.5f, -0.9f), IsRgb(255, 0, 0));
    shown.visible = false;
    EXPECT_THAT(Seen(0, -2), IsRgb(255, 255, 255));
}

// The repeated point has no direction of its own and must not break the bend. The path is 4 long,
// so the bend lies at 0.5 of it, within the green stretch from 0.4 to 0.6.
TEST_F(FrameRendererTest, ALineHasItsWidthAndGradientAroundABend) {
    Build(
        R"(components: {LineRenderer: {points: [[-2, 0, 0], [0, 0, 0], [0, 0, 0], [0, 2, 0]], startWidth: 1, endWidth: 1,
                                         gradient: [[0.2, '#f00'], [0.4, '#0f0'], [0.6, '#0f0'], [0.8, '#00f']]}})");
    EXPECT_THAT(Seen(-1.9f, 0.4f), IsRgb(255, 0, 0));
    EXPECT_THAT(Seen(-1.9f, 0.6f), IsRgb(0, 0, 0));
    // The outer corner of the bend is filled too.
    EXPECT_THAT(Seen(0.4f, -0.4f), IsRgb(0, 255, 0));
    EXPECT_THAT(Seen(0, 1.9f), IsRgb(0, 0, 255));
}

TEST_F(FrameRendererTest, ParticlesChangeSizeAndColourOverTheirLife) {
    Build(
        R"(components: {ParticleSystem: {sprite: effects/glow, emission: '#fff', bursts: [[0, 20]], lifetime: 1, size: 1,
                                           sizeOverLife: [[0, 1], [0.5, 5]], colorOverLife: [[0.6, '#fff'], [0.9, '#fff0']]}})");
    Step();
    EXPECT_GT(Seen(0, 0).r, 200);
    EXPECT_EQ(Seen(0.7f, 0).r, 0);
    RunFor(0.5f);
    EXPECT_GT(Seen(0.7f, 0).r, 200);
    // About 0.97 seconds have passed, so the particles are still alive and it is the fade,
    // complete at 0.9, that hides them.
    RunFor(0.45f);
    EXPECT_EQ(Seen(0, 0).r, 0);
}

TEST_F(FrameRendererTest, ClipsNestAndEndWithAFailedDraw) {
    // The two clips share x from 0 to 1 and y from -1 to 1, which is 40 by 80 pixels at 40 pixels
    // a unit. The exception leaves both clips pushed.
    Paints([](Painter& painter) {
        painter.PushClip({-1, -1, 2, 2});
        painter.PushClip({0, -3, 3, 6});
        painter.DrawRect({}, {-9, -9, 18, 18}, kWhite);
        throw std::runtime_error("out of paint");
    });
    Quad("color: '#f00'", "[0, 3, 0]");
    const Bitmap picture = renderer.Capture();
    EXPECT_EQ(std::ranges::count(picture.pixels, Pixel{255, 255, 255, 255}), 40 * 80);
    // The quad lies outside the clips, so its full size shows that they ended with the failed
    // draw. What was painted before the exception remains.
    EXPECT_EQ(std::ranges::count(picture.pixels, kRed), 40 * 40);
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(FrameRendererTest, DistanceFieldsGiveAFaceAndAnOutlineAndFollowUpdates) {
    // The two texels have their centres at x = -1 and x = 1 and are blended between, so the value
    // at x is (x + 1) / 2. The face starts at 0.5 and the outline reaches down to 0.5 - 0.25. Thus
    // 0.1 gives 0.55 and the face, -0.1 gives 0.45 and the outline, and -0.6 gives 0.2 and
    // nothing.
    Texture field(2, 1, PixelFormat::Gray);
    field.Update(std::vector<uint8_t>{0, 255});
    Paints([&](Painter& painter) {
        const GlyphStyle style{.outlineWidth = 0.25f, .outlineColor = {0, 0, 1, 1}};
        painter.DrawRect({.texture = &field, .glyph = style}, {-2, -1, 4, 2}, {1, 0, 0, 1});
    });
    EXPECT_THAT(Seen(0.1f, 0), IsRgb(255, 0, 0));
    EXPECT_THAT(Seen(-0.1f, 0), IsRgb(0, 0, 255));
    EXPECT_THAT(Seen(-0.6f, 0), IsRgb(0, 0, 0));
    field.Update(0, 0, 1, 1, std::vector<uint8_t>{255});
    EXPECT_THAT(Seen(-0.6f, 0), IsRgb(255, 0, 0));
    // Column 1 plus a width of 2 runs past the texture's 2 columns.
    EXPECT_THROW(field.Update(1, 0, 2, 1, std::vector<uint8_t>{0, 0}), std::out_of_range);
}

TEST_F(FrameRendererTest, AWiderWindowGetsBars) {
    camera->backgroundColor = {0, 0, 1, 1};
    Quad("color: '#f00', size: [99, 1]");
    Screen::SetWindowSize({400, 400});
    const Bitmap picture = renderer.Capture();
    // The picture stays half as wide as it is high: 200 of the 400 columns, from 100 to 299.
    // Neither the wide quad nor the background colour spills into the bars.
    EXPECT_THAT(picture.At(99, 200), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.At(100, 200), IsRgb(255, 0, 0));
    EXPECT_THAT(picture.At(299, 0), IsRgb(0, 0, 255));
    EXPECT_THAT(picture.At(300, 0), IsRgb(0, 0, 0));
}

TEST_F(FrameRendererTest, AMissingPageLogsOneErrorAndDrawsNothing) {
    const Texture page("/nonexistent/page.rgba", 4, 4, false, 0);
    Paints([&](Painter& painter) { painter.DrawRect({&page}, {-1, -1, 2, 2}, kWhite); });
    // With Seen this makes at least two frames, so the failure must be logged once and not once a
    // frame.
    renderer.Render();
    EXPECT_THAT(Seen(0, 0), IsRgb(0, 0, 0));
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

}  // namespace
}  // namespace vmag
