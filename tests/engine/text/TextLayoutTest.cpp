/*
 * Takes markup through parsing, shaping and line layout, then checks line breaks, glyph order,
 * measures and caret places. Many expected widths are measured with the same fonts through
 * WidthOf, so those checks do not hang on the exact width of a letter. Shape is the shared way in,
 * and Displayed turns laid-out glyphs back into a readable string.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/text/FontLibrary.h"
#include "engine/text/Unicode.h"

namespace vmag {
namespace {

ShapedText Shape(std::string_view markup) {
    return ShapeText(ParseMarkup(markup), kDefaultFontFamily, false);
}

float WidthOf(std::string_view markup) {
    return LayOutText(Shape(markup), {}).size.x;
}

// The characters from left to right, with a bar between lines.
std::string Displayed(std::string_view markup, float width) {
    const ShapedText text = Shape(markup);
    const TextLayout layout = LayOutText(text, {.width = width, .wrap = true});
    std::u32string shown;
    for (const TextLine& line : layout.lines) {
        // Comparing addresses tells the first line from the rest, so an empty line still gets its
        // bar, as in mm|mm|m||m.
        if (&line != &layout.lines.front()) shown += U'|';
        for (uint32_t i = line.firstGlyph; i < line.endGlyph; ++i) {
            shown += text.styled.characters[layout.glyphs[i].shape.character];
        }
    }
    return EncodeUtf8(shown);
}

TEST(TextLayout, WrapsWhereTheScriptAllows) {
    EXPECT_EQ(Displayed("one two one two", WidthOf("one two")), "one two|one two");
    // The first two would fit beside one, but the nobr pair keeps it with the word after it, so
    // the break falls before both.
    EXPECT_EQ(Displayed("one <nobr>two one</nobr>", WidthOf("one two") + 5), "one|two one");
    EXPECT_EQ(Displayed("mmmmm\n\nm", WidthOf("mm") + 1), "mm|mm|m||m");
    EXPECT_EQ(Displayed("日本語。日本", WidthOf("日本語") + 1), "日本|語。日|本");
    // A line takes at least one character, so even a width of 0 gets through the text.
    EXPECT_EQ(Displayed("ab", 0), "a|b");
}

TEST(TextLayout, OrdersEachLineOfMixedDirections) {
    // The Hebrew words swap ends and their letters run from right to left, while 12 keeps its
    // digit order.
    EXPECT_EQ(Displayed("אב 12 ab גד", 1000), "\u05d3\u05d2 ab 12 \u05d1\u05d0");
    EXPECT_EQ(Displayed("אב גד", WidthOf("אב") + 5), "\u05d1\u05d0|\u05d3\u05d2");
}

TEST(TextLayout, FindsAFontForEveryScriptAndJoinsArabic) {
    const ShapedText text = Shape("aЖאب日★");
    // Glyph index 0 is the one a font shows for a missing character.
    for (const ShapedGlyph& glyph : text.paragraphs[0].glyphs) EXPECT_NE(glyph.index, 0u) << glyph.character;

    const std::vector<ShapedGlyph> joined = Shape("ععع").paragraphs[0].glyphs;
    ASSERT_EQ(joined.size(), 3u);
    // The same letter must take a different shape in the middle of a word than at its start or
    // end.
    EXPECT_NE(joined[0].index, joined[1].index);
    EXPECT_NE(joined[1].index, joined[2].index);
}

TEST(TextLayout, TagsMoveAndSizeTheText) {
    const float word = WidthOf("word");
    // The line is 400 wide. A 10% margin moves the right edge in by 40 to 360. With cspace, four
    // letters gain 5 each and the space tag adds 7, which makes 27.
    const struct {
        const char* markup;
        float left, right;
    } cases[] = {
        {"<align=center>word", 200 - word / 2, 200 + word / 2},
        {"<align=right><margin=10%>word", 360 - word, 360},
        {"<align=right><width=50%>word", 200 - word, 200},
        {"<indent=1em>word", 36, 36 + word},
        {"<size=200%>word", 0, 2 * word},
        {"<cspace=5>word<space=7>", 0, word + 27},
        {"<mspace=30>word", 0, 120},
        {"a<pos=50%>word", 0, 200 + word},
    };
    for (const auto& [markup, left, right] : cases) {
        const TextLine line = LayOutText(Shape(markup), {.width = 400, .wrap = true}).lines.at(0);
        EXPECT_NEAR(line.left, left, 0.01f) << markup;
        EXPECT_NEAR(line.right, right, 0.01f) << markup;
    }
    const TextLayout spaced = LayOutText(Shape("<line-height=100>a\nb"), {});
    EXPECT_FLOAT_EQ(spaced.lines[0].baseline - spaced.lines[1].baseline, 100);
    EXPECT_EQ(LayOutText(Shape("a\n"), {}).size, LayOutText(Shape("a"), {}).size);
}

TEST(TextLayout, APointAtTheCaretFindsItsCharacter) {
    for (const std::string_view text : {"ab\n\ncd", "אבג"}) {
        const TextLayout layout = LayOutText(Shape(text), {});
        // The index goes one past the last character, since the caret can also stand at the end.
        for (uint32_t i = 0; i <= DecodeUtf8(text).size(); ++i) {
            EXPECT_EQ(CaretNearest(layout, CaretRect(layout, i).Center()), i) << text;
        }
    }
    const TextLayout hebrew = LayOutText(Shape("אבג"), {});
    // In right-to-left text the caret before the first letter is at the right.
    EXPECT_GT(CaretRect(hebrew, 0).x, CaretRect(hebrew, 3).x);
}

TEST(TextLayout, HostileMarkupStaysFiniteAndBounded) {
    const char* const pieces[] = {"<size=99999999>",
                                  "<size=-9999>",
                                  "<sup>",
                                  "</size>",
                                  "<margin=900%>",
                                  "<pos=-50%>",
                                  "<mspace=-9em>",
                                  "<line-height=-5>",
                                  "<sprite=../x>",
                                  "<width=-1>",
                                  "<voffset=99em>",
                                  "<align=flush>",
                                  "<",
                                  ">",
                                  "\n",
                                  " ",
                                  "a",
                                  "ع",
                                  "日",
                                  "\u0301",
                                  "\u202e",
                                  "\xf0\x9f"};
    // A fixed seed builds the same string on each run, so a failure can be repeated.
    std::minstd_rand random(7);
    std::string markup;
    while (markup.size() < 200'000) markup += pieces[random() % std::size(pieces)];

    const TextLayout layout = LayOutText(Shape(markup), {.width = 300, .wrap = true});
    EXPECT_GT(layout.glyphs.size(), 1000u);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        ASSERT_TRUE(std::isfinite(glyph.pen.x) && std::isfinite(glyph.pen.y));
        // However the size tags pile up, a glyph must stay within 20 times the default text size.
        ASSERT_LE(glyph.size, 20 * TextLayoutOptions().size);
    }
}

}  // namespace
}  // namespace vmag
