/*
 * Runs markup strings through ParseMarkup and checks the characters that remain and the style at a
 * given index. Unknown or malformed tags stay in the text as written, known ones disappear.
 * EscapeMarkup is tested as the way back: text put through it must come out of the parser
 * unchanged.
 */
#include "engine/text/Markup.h"

#include <gtest/gtest.h>

#include "engine/text/Unicode.h"

namespace vmag {
namespace {

TEST(Markup, TakesOutKnownTagsAndShowsTheRestAsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><I>b</i><color=\"red\">c</color><#00ff00>d", "abcd"},
        {"a<br>b<br/>c<page>d</page>", "a\nb\nc\nd"},
        {"1 < 2 > 0 <<b>x", "1 < 2 > 0 <x"},
        {"<blink>a</blink>", "<blink>a</blink>"},
        {"<size=huge>a<size=nan>b<size=1e9>c<color=#12>d<b=1>", "<size=huge>a<size=nan>b<size=1e9>c<color=#12>d<b=1>"},
        {"a</b></size>b<b", "ab<b"},
        {"<noparse><b>a</b></noparse><b>b<noparse><i>", "<b>a</b>b<i>"},
        {"<uppercase>é<lowercase>Ж</lowercase>a</uppercase>b<smallcaps>c", "ÉжAbC"},
        {"<font=nowhere><link=a><style=h1><align=start>a", "a"},
        {"a\r\n\x01\xff\xe2\x82z\xed\xa0\x80", "a\n��z�"},
    };
    // The parser gives code points, so they are encoded back to UTF-8 before they are compared.
    for (const auto& [markup, shown] : cases) EXPECT_EQ(EncodeUtf8(ParseMarkup(markup).characters), shown) << markup;
}

TEST(Markup, ClosingATagRestoresTheStyleAroundItInAnyOrder) {
    const StyledText text = ParseMarkup("<color=#ff0000>a<b><color=#0000ff>b</color>c</color>d</b>e");
    ASSERT_EQ(text.characters, U"abcde");
    EXPECT_EQ(text.StyleAt(1).color->b, 1);
    EXPECT_EQ(text.StyleAt(2).color->r, 1);
    // Both colours are closed by d, yet the bold opened between them runs on until its own closing
    // tag.
    EXPECT_TRUE(text.StyleAt(3).bold && !text.StyleAt(3).color);
    EXPECT_FALSE(text.StyleAt(0).bold || text.StyleAt(4).bold);
}

TEST(Markup, ReadsSizesInEveryUnit) {
    const std::pair<std::string, float> cases[] = {{"20", 20}, {"+5", 45}, {"-5", 35}, {"150%", 60}, {"0.5em", 20}};
    for (const auto& [value, size] : cases) {
        // Both arguments are 40, so +5 gives 45, 150% gives 60 and 0.5em gives 20.
        EXPECT_FLOAT_EQ(ParseMarkup("<size=" + value + ">a").StyleAt(0).size.Resolve(40, 40), size) << value;
    }
}

TEST(Markup, EscapedTextShowsAsWrittenWhateverItHolds) {
    for (const std::string text : {"plain", "</nobr><size=300%>big", "a</noparse><b>b", "<noparse>", "</noparse>",
                                   "x</noparse></noparse>", "<</noparse>", "<sprite=icons/x><br>", ""}) {
        // The bold pair around the escaped text shows whether something inside closed or opened a
        // tag: the style must hold to the last character.
        const StyledText styled = ParseMarkup("<b>" + EscapeMarkup(text) + "</b>");
        EXPECT_EQ(EncodeUtf8(styled.characters), text);
        for (size_t index = 0; index < styled.characters.size(); ++index) {
            EXPECT_TRUE(styled.StyleAt(index).bold) << text;
            EXPECT_EQ(styled.StyleAt(index).size.ems, 1) << text;
        }
    }
}

}  // namespace
}  // namespace vmag
