#include <fmt/format.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "drive/Driver.h"

namespace vmag {
namespace {

// The page links of the sign-up form, the options and the profile, each tapped on its words as soon as its window
// shows and while it still pops in, as a quick player does: on the narrowest phone, a tall one and the picture that a
// full screen of a wide monitor gets.
class PageLinks : public testing::TestWithParam<PixelSize> {
protected:
    void TearDown() override { driver.Finish(); }

    void Run(const std::string& lines) {
        std::istringstream script(lines);
        driver.RunScript(script, "script");
    }

    // The pages that the tap opened, by path.
    std::string Tap(const std::string& words) {
        const size_t before = driver.Logged().Text().size();
        Run(fmt::format("tap \"{}\"\nwait 0.1", words));
        const std::string log = driver.Logged().Text().substr(before);
        const std::regex opening("Opening http://127\\.0\\.0\\.1:[0-9]+(/[a-z-]+)");
        std::string pages;
        for (std::sregex_iterator at(log.begin(), log.end(), opening), end; at != end; ++at) pages += (*at)[1].str();
        return pages;
    }

    std::ostringstream output;
    Driver driver{{.game = {.size = GetParam()}}, output};
};

TEST_P(PageLinks, OpenFromTheirWordsAsSoonAsTheyShow) {
    Run(R"(set pref:tutorialCompletedMainMenu 1
           until texts contains "SIGN UP TO PLAY"
           tap "SIGN UP TO PLAY"
           until texts contains "Terms of use")");
    EXPECT_EQ(Tap("Terms of use"), "/subscription-agreement") << "on the sign-up form";
    EXPECT_EQ(Tap("Privacy policy"), "/privacy-policy") << "on the sign-up form";

    Run(R"(sign-in ada@example.com
           call MainMenuOptionsPanel.OpenPanel
           until texts contains "Privacy policy")");
    EXPECT_EQ(Tap("Privacy policy"), "/privacy-policy") << "in the options";

    Run(R"(back
           call quillfortPlusSystem.CustomProfileButtonPressed
           until texts contains "Terms of use")");
    EXPECT_EQ(Tap("Terms of use"), "/subscription-agreement") << "on the profile";
    EXPECT_EQ(Tap("Privacy policy"), "/privacy-policy") << "on the profile";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PageLinks,
                         testing::Values(PixelSize{540, 960}, PixelSize{720, 1600}, PixelSize{864, 1080}),
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.width, shape.param.height); });

}  // namespace
}  // namespace vmag
