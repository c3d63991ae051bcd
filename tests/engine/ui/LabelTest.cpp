/*
 * Renders labels and world text into a small picture and measures where each colour lands. Show
 * builds one label; Ink steps the scene, captures it and returns the box around the matching
 * pixels, so parts of a text are told apart by their colours. The picture is 200 pixels wide for
 * 1080 canvas units.
 */
#include "engine/ui/Label.h"

#include "engine/ui/VisibleText.h"
#include "support/PictureTest.h"

namespace vmag {
namespace {

class LabelTest : public PictureTest {
public:
    // A label as wide as the picture, from its middle down to row 300.
    Label& Show(const std::string& fields) {
        return *Build(fmt::format("{{components: {{Canvas: {{}}}}, children: [{{components: {{"
                                  "UiRect: {{size: [1080, 540], pivot: [0.5, 1]}}, Label: {}}}}}]}}",
                                  fields))
                    .GetInChildren<Label>();
    }

    // The box around the pixels of a colour, with y running down; empty when there are none.
    Rect Ink(int red, int green, int blue) {
        Step();
        const Bitmap picture = renderer.Capture();
        // The corners start inside out. When no pixel matches, max stays at -1, which the return
        // turns into an empty box.
        Vec2 min(1e6f), max(-1);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!testing::Value(picture.At(x, y), IsRgb(red, green, blue))) continue;
                min = glm::min(min, Vec2(x, y));
                // The far corner is one past the pixel, so a single pixel gives a box of size 1
                // and not 0.
                max = glm::max(max, Vec2(x + 1, y + 1));
            }
        }
        return max.x < 0 ? Rect() : Rect::FromCorners(min, max);
    }
};

TEST_F(LabelTest, DrawsWrappedStyledText) {
    Show(
        "{fontSize: 200, align: Left, verticalAlign: Top, bold: true,"
        " text: '<color=red>HHHHHH <size=150%><color=lime>HH</color></size></color>'}");
    const Rect first = Ink(255, 0, 0), second = Ink(0, 255, 0);
    ASSERT_GT(first.height, 15);
    EXPECT_GT(second.y, first.Max().y);
    EXPECT_NEAR(second.x, first.x, 3);
    EXPECT_NEAR(second.height, first.height * 1.5f, 3);
}

TEST_F(LabelTest, DrawsARightToLeftLineFromTheRight) {
    Show(
        "{fontSize: 200, bold: true, rightToLeft: true, align: Right,"
        " text: '<color=red>שלום</color> <color=lime>עולם</color>'}");
    const Rect first = Ink(255, 0, 0), second = Ink(0, 255, 0);
    ASSERT_GT(second.width, 40);
    // Red is read first, so it lies to the right and ends at the picture's edge, 200.
    EXPECT_GT(first.x, second.Max().x);
    EXPECT_NEAR(first.Max().x, 200, 5);
}

TEST_F(LabelTest, OutlineSurroundsTheLettersAndTheShadowLiesBehind) {
    Show("{text: H, fontSize: 500, outline: 0.1, outlineColor: '#ff0000', shadow: [0, -0.2], shadowColor: '#0000ff'}");
    const Rect face = Ink(255, 255, 255), outline = Ink(255, 0, 0), shadow = Ink(0, 0, 255);
    // One em is 500 units, about 93 pixels. The outline adds 0.1 em on both sides and the shadow
    // lies 0.2 em lower, so both differences come to about 18.5.
    const float em = 500 * 200 / 1080.f;
    EXPECT_NEAR(outline.width - face.width, 0.2f * em, 2);
    EXPECT_NEAR(shadow.Max().y - outline.Max().y, 0.2f * em, 2);
}

TEST_F(LabelTest, MeasuresItsCurrentTextAndShrinksToFit) {
    Label& label = Show("{text: one, fontSize: 400}");
    const float word = label.PreferredWidth(), line = label.PreferredHeight(word);
    label.text = "one one one";
    // Two spaces come on top of the three words; wrapped to the width of one word they make three
    // lines.
    EXPECT_GT(label.PreferredWidth(), 3 * word);
    EXPECT_FLOAT_EQ(label.PreferredHeight(word), 3 * line);
    EXPECT_GT(Ink(255, 255, 255).height, 100);

    // A minimum size lets the label shrink: the text, over 100 pixels tall before, must now fit in
    // rows 200 to 300 and still be over 60 tall.
    label.minFontSize = 50;
    const Rect shrunk = Ink(255, 255, 255);
    EXPECT_TRUE(shrunk.y >= 200 && shrunk.Max().y <= 300 && shrunk.height > 60) << shrunk.y << ' ' << shrunk.height;
}

TEST_F(LabelTest, AMissingFontLogsOneErrorAndAnotherStandsIn) {
    // The text asks for the font in regular and bold and changes later, yet only one error may be
    // logged.
    Label& label = Show("{text: 'H<b>H</b>', font: No Such Font, fontSize: 300}");
    EXPECT_GT(Ink(255, 255, 255).width, 40);
    label.text = "I";
    EXPECT_GT(Ink(255, 255, 255).height, 20);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(LabelTest, WorldTextIsCentredOnItsObject) {
    Build("{position: [1, 2, 0], components: {TextRenderer: {text: 8 8, fontSize: 1, bold: true}}}");
    const Vec2 center = Ink(255, 255, 255).Center();
    // A world unit is 40 pixels here, so the object is 40 right of and 80 above the middle at
    // (100, 200). Ink counts rows downwards and screenPosition upwards, which gives 120 and 280 in
    // a picture 400 high.
    EXPECT_LT(Distance(center, {140, 120}), 3);
    EXPECT_LT(Distance(FindVisibleTexts().at(0).screenPosition, {140, 280}), 1);
}

TEST_F(LabelTest, OnlyTextThatCanBeSeenIsListed) {
    Build(R"(
        components: {Canvas: {}}
        children:
          - components: {Label: {text: <b>shown</b>}}
          - components: {Label: {text: disabled, enabled: false}}
          - components: {Label: {text: faded}, UiGroup: {alpha: 0}}
          - components: {Label: {text: away}, UiRect: {position: [5000, 0], size: [400, 100]}}
          - components: {UiRect: {size: [400, 100]}, UiClip: {}}
            children: [{components: {Label: {text: clipped}, UiRect: {position: [0, 200], size: [400, 100]}}}])");
    Step();
    const std::vector<VisibleText> texts = FindVisibleTexts();
    // The others are disabled, faded to nothing, off the screen or clipped: the clip ends 50 above
    // the middle, while its label starts at 150.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "shown");
    EXPECT_LT(Distance(texts[0].screenPosition, {100, 200}), 1);
}

}  // namespace
}  // namespace vmag
