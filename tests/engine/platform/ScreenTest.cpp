/*
 * Checks how a window's size becomes the viewport and picture size held in Screen's static state,
 * which the fixture resets after each test.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace vmag {
namespace {

class ScreenTest : public testing::Test {
protected:
    ~ScreenTest() override { Screen::Reset(); }
};

TEST_F(ScreenTest, AWindowOutsideThePlayableShapesGetsBars) {
    const std::pair<PixelSize, PixelRect> cases[] = {
        {{960, 2658}, {0, 0, 960, 2658}},
        {{1768, 2208}, {0, 0, 1768, 2208}},
        {{1920, 1080}, {527, 0, 865, 1080}},
        {{480, 2001}, {0, 336, 480, 1329}},
    };
    for (const auto& [window, viewport] : cases) {
        Screen::SetWindowSize(window);
        Screen::FitToWindow();
        EXPECT_EQ(Screen::Viewport(), viewport) << window.width;
        EXPECT_EQ(Screen::Size(), Vec2(viewport.width, viewport.height));
    }
}

TEST_F(ScreenTest, AResizeOnlyScalesThePicture) {
    Screen::SetWindowSize({540, 960});
    Screen::FitToWindow();
    // No second FitToWindow, so the size stays 540x960: scale 480 / 960 = 0.5, width 270, left bar
    // (1000 - 270) / 2 = 365.
    Screen::SetWindowSize({1000, 480});
    EXPECT_EQ(Screen::Size(), Vec2(540, 960));
    EXPECT_EQ(Screen::Viewport(), (PixelRect{365, 0, 270, 480}));
    EXPECT_EQ(Screen::FromWindow({500, 480}), Vec2(270, 960));
}

}  // namespace
}  // namespace vmag
