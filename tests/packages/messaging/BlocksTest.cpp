/*
 * Feeds HTML post bodies to the messaging parser and checks the blocks that come out, then renders
 * single blocks onto UI objects. Outline flattens a body into one string, so a table row can state
 * the whole result. Render starts a block's routine, and the checks follow without a Step, so a
 * block has to do its work in the routine's first run.
 */
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "packages/messaging/RichInboxPost.h"
#include "packages/messaging/blocks/ButtonBlock.h"
#include "packages/messaging/blocks/ImageBlock.h"
#include "packages/messaging/blocks/RichTextBlock.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BlocksTest : public SceneTest {
public:
    // The blocks of a body, separated by '|'.
    static std::string Outline(const std::string& body) {
        PostTranslation translation;
        translation.body = body;
        std::vector<std::string> parts;
        for (const auto& block : translation.Blocks()) {
            if (const auto* text = dynamic_cast<RichTextBlock*>(block.get())) parts.push_back(text->StyledText());
            if (const auto* image = dynamic_cast<ImageBlock*>(block.get())) parts.push_back("image " + image->GetUrl());
            if (const auto* button = dynamic_cast<ButtonBlock*>(block.get())) {
                parts.push_back(fmt::format("button {} {}", button->GetUrl(), button->GetLabel()));
            }
        }
        return Join(parts, "|");
    }

    static std::string Repeated(const std::string& piece, int times) {
        std::string text;
        // Each "{}" in the piece takes the running number, which makes the repeated elements
        // differ; a piece without braces is repeated as it is.
        for (int i = 0; i < times; ++i) text += fmt::format(fmt::runtime(piece), i);
        return text;
    }

    void Render(const std::string& html, Object& target, const LinkHandler& onClick = {}) {
        // Only the first block is rendered, and at(0) throws if the HTML gives none.
        Routines::Start(listener, SplitIntoBlocks(html, onClick, true).at(0)->Render(target));
    }
};

TEST_F(BlocksTest, CutsABodyIntoTextImagesAndButtons) {
    // A button inside a styled paragraph splits its text: the colour tag is closed before the
    // button and opened again after it, and both halves get the paragraph's line break.
    const std::pair<const char*, const char*> cases[] = {
        {"<p>A <b>b</b></p><img src='u?a&amp;b'><p>C</p>", "A <b>b</b>\n|image u?a&b|C\n"},
        {"<p style='color:red'>x <a href=u>Q &amp; A</a> y</p>",
         "<color=#ff0000>x </color>\n|button u Q & A|<color=#ff0000> y</color>\n"},
        {"<a href=u><img src=i>Go</a>", "button u Go"},
        {" \n <p> </p>", ""},
        {"<html><head><title>T</title></head><body>B<script>s()</script><style>p{}</style></body></html>", "B"},
        // Each paragraph keeps its own text, although those before the image are in another block.
        {"<p>1</p><img src=i><p>2</p><p>3<b>4</b></p>", "1\n|image i|2\n3<b>4</b>\n"},
    };
    for (const auto& [html, outline] : cases) EXPECT_EQ(Outline(html), outline) << html;
}

TEST_F(BlocksTest, TurnsHtmlIntoStyledText) {
    // Colour channels above 255 are capped, so rgb(300,0,16) gives #ff0010. An eight-digit colour
    // loses its last two digits, and an rgba value is passed on as written. The pixel font size
    // and the alignment on a span have no effect.
    const std::pair<const char*, const char*> cases[] = {
        {"<p style='color: rgb(255, 0, 0); text-align: Center; font-size: 9px'>x</p>",
         "<align=center><color=#ff0000>x</color></align>\n"},
        {"<h2>a<strong>b</strong></h2><h1>c</h1><H3><em>d</em></H3>",
         "<size=160%>a<b>b</b></size><size=200%>c</size><size=130%><i>d</i></size>"},
        {"<ul><li>a<br>b</li></ul>", "* a<br>b"},
        {"<font color='rgb(300,0,16)'>a</font><font>b</font>", "<color=#ff0010>a</color>b"},
        {"<span style='color:#ABCDEF80;text-align:right'>a</span>", "<color=#abcdef>a</color>"},
        {"<font color='rgba(1,2,3,4)'>a</font>", "<color=rgba(1,2,3,4)>a</color>"},
        {"a<size=150%>b<color=#00ff00>c</color></size>d", "a<size=150%>b<color=#00ff00>c</color></size>d"},
        {"<div><blink>&lt;b&gt;a</blink></div>", "<b>a"},
    };
    for (const auto& [html, styled] : cases) EXPECT_EQ(Outline(html), styled) << html;
    EXPECT_THAT(TakeWarnings(), ElementsAre());

    // "bold" has no colon, so it is skipped with a warning while the blue after it still applies.
    EXPECT_EQ(Outline("<p style='bold; color:blue'>a<!-- b --></p>"), "<color=#0000ff>a</color>\n");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Unknown node type"), HasSubstr("Incorrect text styling: bold")));
    EXPECT_EQ(IRichInboxPostBlock::Sanitise(" <b>&amp;&#65;"), " <b>&A");
}

TEST_F(BlocksTest, HostileBodiesGiveNoBlocksAndAWarning) {
    // The ids matter in the last body: HTML parsing reopens at most three identical formatting
    // elements, but 1,900 different ones in 1,900 paragraphs would make about 3.6 million.
    const std::string bodies[] = {
        Repeated("<div>", 60) + "x",
        Repeated("<b>", 80000),
        // The parser would reopen all the bold elements in every paragraph.
        "<p>" + Repeated("<b id={}>", 1900) + Repeated("<p>x", 1900),
    };
    for (const std::string& body : bodies) {
        EXPECT_EQ(Outline(body), "");
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("HTML parsing problem")));
    }
    EXPECT_EQ(Outline("<table><SVG><select><title><select><td>x"), "x");
}

TEST_F(BlocksTest, TextRunsFromTheSideOfItsScript) {
    auto& label = BuildWith<Label>();
    // One label takes all the texts in turn, so the middle one also checks that a right-to-left
    // label is set back. Hebrew after a Latin letter still counts as right to left.
    for (const auto& [text, rightToLeft] : {std::pair{"a שלום", true}, {"Hello é", false}, {"مرحبا", true}}) {
        Render(text, label.Owner());
        EXPECT_EQ(label.rightToLeft, rightToLeft) << text;
        EXPECT_EQ(label.align, rightToLeft ? TextAlign::Right : TextAlign::Left) << text;
    }
}

TEST_F(BlocksTest, ButtonsReportEveryAddressButOpenOnlySafeOnes) {
    std::vector<std::string> opened;
    std::vector<std::string> reported;
    // Has to live until the clicks are done, since the log line is how the test sees what was
    // opened.
    const LogListener log([&](LogLevel, std::string_view line) {
        if (line.starts_with("Opening ")) opened.emplace_back(line);
    });
    for (const char* html : {"<a href='file:///etc/passwd'>x</a>", "<a href='https://a.test/'>x</a>"}) {
        auto& button = BuildWith<Button>();
        Render(html, button.Owner(), [&](const std::string& url) { reported.push_back(url); });
        button.Click();
    }
    EXPECT_THAT(opened, ElementsAre("Opening https://a.test/"));
    EXPECT_THAT(reported, ElementsAre("file:///etc/passwd", "https://a.test/"));

    Render("<a href=u>x</a>", CreateObject("Bare"));
    Render("x", CreateObject("Bare"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no button component"), HasSubstr("no Label")));
}

}  // namespace
}  // namespace vmag
