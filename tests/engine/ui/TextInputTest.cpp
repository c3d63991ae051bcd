/*
 * Feeds taps, text and edit keys to a chain of text fields and checks their text, events,
 * clipboard and drawn pixels. A tap or Focus() chooses the field that receives what is typed, and
 * next names the one that may take over. The clipboard is shared by the fields, so the tests fill
 * it with a known text first.
 */
#include "engine/ui/TextInput.h"

#include "support/PictureTest.h"

namespace vmag {
namespace {

class TextInputTest : public PictureTest {
public:
    // Three fields, one under the other, each leading to the next.
    void BuildFields(const std::string& settings) {
        std::string yaml = "components: {Canvas: {}}\nchildren:";
        for (int i = 0; i < 3; ++i) {
            // The doubled braces survive fmt::format as single ones; the two plain {} take the
            // height, 0, -300 and -600, and the settings.
            yaml += fmt::format(R"(
  - components:
      UiRect: {{size: [540, 200], position: [0, {}]}}
      TextInput: {{label: ./Text, placeholder: ./Hint, {}}}
    children:
      - {{name: Text, components: {{Label: {{align: Left, fontSize: 150, bold: true}}}}}}
      - {{name: Hint, components: {{Label: {{}}}}}})",
                                -300 * i, settings);
        }
        fields = Build(yaml).GetAllInChildren<TextInput>();
        fields[0]->next = fields[1];
        fields[1]->next = fields[2];
        Step();
    }

    void Tap(Vec2 pixel) {
        InputFeed::Press(pixel);
        InputFeed::Release();
        RunFor(0.5f);
    }

    // The text and the keys after it are queued first and handled in order by the one Step.
    void Type(std::string_view text, std::initializer_list<EditKey> keysAfter = {}) {
        InputFeed::Type(text);
        for (const EditKey key : keysAfter) InputFeed::Key(key);
        Step();
    }

    std::vector<Ref<TextInput>> fields;
};

TEST_F(TextInputTest, TakesKeysOnlyWhileFocusedAndReportsEachStep) {
    BuildFields("");
    TextInput& field = *fields[0];
    std::string events;
    field.onChanged.Subscribe(&listener, [&](const std::string& text) { events += "=" + text + " "; });
    field.onSubmit.Subscribe(&listener, [&] { events += "submit "; });
    field.onEndEdit.Subscribe(&listener, [&] { events += "end "; });
    field.onFocusChanged.Subscribe(&listener, [&](bool focused) { events += focused ? "in " : "out "; });

    Type("lost");
    Tap({100, 200});
    // The hint still shows in the focused field, which proves that "lost" was dropped.
    EXPECT_TRUE(Input::IsTextEntryActive() && field.placeholder->IsEnabled());
    Type("<b>x", {EditKey::Backspace});
    EXPECT_EQ(field.label->PlainText(), "<b>");
    EXPECT_FALSE(field.placeholder->IsEnabled());

    // A tap at the left edge puts the caret before the text, so the "a" lands in front of "<b>".
    Tap({51, 200});
    Type("a", {EditKey::Enter});
    // Setting the text it already has raises no event, so nothing follows "submit".
    field.SetText("a<b>");
    EXPECT_EQ(events, "in =<b>x =<b> =a<b> out end submit ");
    EXPECT_TRUE(fields[1]->HasFocus());

    Tap({100, 380});
    EXPECT_FALSE(fields[1]->HasFocus() || Input::IsTextEntryActive());
}

TEST_F(TextInputTest, APastedCodeFillsBoxesThatPassTheFocusOn) {
    BuildFields("limit: 1, filter: Digits");
    for (const Ref<TextInput>& box : {fields[0], fields[1]}) {
        // The lambda holds its own copy of box, because the list looped over is gone when the
        // paste arrives.
        box->onChanged.Subscribe(&listener, [box] { box->next->Focus(); });
    }
    fields[1]->SetText("9");
    fields[0]->Focus();
    Input::SetClipboard(" 1 234\n");
    Type("", {EditKey::Paste});
    // Spaces and the line break are filtered out, each box keeps one digit, the old 9 gives way to
    // the 2, and the 4 finds no box.
    EXPECT_EQ(fields[0]->Text() + fields[1]->Text() + fields[2]->Text(), "123");
}

TEST_F(TextInputTest, AMaskedTextIsNeitherShownNorCopied) {
    BuildFields("masked: true");
    Input::SetClipboard("before");
    fields[0]->Focus();
    Type("pä", {EditKey::SelectAll, EditKey::Copy});
    // One dot stands for each character, not for each byte: "ä" takes two bytes in UTF-8.
    EXPECT_EQ(fields[0]->label->text, "••");
    EXPECT_EQ(Input::Clipboard(), "before");

    fields[0]->masked = false;
    // The selection made before is still there, so the cut takes the whole text.
    Type("", {EditKey::Cut});
    EXPECT_EQ(Input::Clipboard(), "pä");
    EXPECT_EQ(fields[0]->Text(), "");
}

TEST_F(TextInputTest, ALongTextScrollsToKeepTheCaretInsideTheField) {
    BuildFields("");
    fields[0]->Focus();
    Type("HHHHHHHHHHHHHHHHHHHH    ");
    const Bitmap picture = renderer.Capture();
    // The spaces at the end leave the field black at 140, so the white at 149 is the caret. Left
    // of the field, nothing of the scrolled text may show.
    EXPECT_THAT(picture.At(149, 200), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(140, 200), IsRgb(0, 0, 0));
    for (int x = 0; x < 49; ++x) ASSERT_THAT(picture.At(x, 200), IsRgb(0, 0, 0));
}

}  // namespace
}  // namespace vmag
