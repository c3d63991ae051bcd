/*
 * Merges two YAML term sources into one table and checks its look-ups, which go from a regional
 * code such as pt_br to its base language pt and, failing that, to English.
 */
#include "engine/text/Localization.h"

#include "support/SceneTest.h"

namespace vmag {
namespace {

using LocalizationTest = SceneTest;

TEST_F(LocalizationTest, MergesFilesAndFallsBackToEnglish) {
    TermTable table;
    table.Add(ParseYaml("Yes: {en: Yes, pt: Sim, zh_tw: 是}", "a"));
    table.Add(ParseYaml("{Menu/No: No, Yes: Again, Maybe: {de: Vielleicht}}", "b"));
    EXPECT_EQ(TakeErrors().size(), 2u);

    EXPECT_EQ(table.Find("Yes", "zh_tw"), "是");
    EXPECT_EQ(table.Find("Yes", "pt_br"), "Sim");
    EXPECT_EQ(table.Find("Yes", "fr_fr"), "Yes");
    EXPECT_EQ(table.Find("Menu/No", "pt"), "No");
    EXPECT_EQ(table.Find("Maybe", "en"), std::nullopt);
}

}  // namespace
}  // namespace vmag
