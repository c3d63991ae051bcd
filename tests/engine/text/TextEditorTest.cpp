/*
 * Feeds typed text and caret moves to a TextEditor and checks what it keeps. Insert drops what the
 * rules refuse, cuts at the limit and returns the rest that found no room.
 */
#include "engine/text/TextEditor.h"

#include <gtest/gtest.h>

namespace vmag {
namespace {

TEST(TextEditor, KeepsOnlyWhatTheRulesAllow) {
    const struct {
        TextRules rules;
        const char *typed, *kept, *left;
    } cases[] = {
        {{}, "a\nb\tc", "abc", ""},
        {{.multiline = true}, "a\r\nb", "a\nb", ""},
        {{.limit = 2}, "äöüß", "äö", "üß"},
        {{.limit = 1, .filter = TextFilter::Digits}, " 1-23", "1", "23"},
        {{.filter = TextFilter::Decimal}, "-1.5.-x2", "-1.52", ""},
        {{.filter = TextFilter::Email}, " a@b.c \n", "a@b.c", ""},
    };
    for (const auto& [rules, typed, kept, left] : cases) {
        TextEditor editor;
        EXPECT_EQ(editor.Insert(typed, rules), left) << typed;
        EXPECT_EQ(editor.Text(), kept) << typed;
    }
}

TEST(TextEditor, EditsAroundTheCaretAndOverTheSelection) {
    TextEditor editor;
    editor.SetText("abe\u0301cd", {});
    // The caret is at the end after SetText, so erasing forwards does nothing. Two steps back pass
    // d and c, and the next erase takes e and its combining accent as one character.
    editor.Erase(+1);
    editor.Step(-1, false);
    editor.Step(-1, false);
    editor.Erase(-1);
    EXPECT_EQ(editor.Text(), "abcd");

    editor.Step(+1, true);
    EXPECT_EQ(editor.SelectedText(), "c");
    editor.Insert("\n", {});
    EXPECT_EQ(editor.Text(), "abcd") << "a refused key must not eat the selection";
    // Replacing c leaves abd, so a limit of 4 has room for X alone.
    editor.Insert("XY", {.limit = 4});
    EXPECT_EQ(editor.Text(), "abXd");

    editor.MoveTo(0, false);
    editor.Erase(-1);
    EXPECT_EQ(editor.Text(), "abXd");
}

}  // namespace
}  // namespace vmag
