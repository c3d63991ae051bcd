/*
 * Checks the arithmetic that sizes and places a window, the timing of a switch to or from full
 * screen, and how a live window behaves while it switches. The WindowFitTest cases work on plain
 * sizes and on times passed in as numbers, so they need no window. The WindowTest cases push SDL
 * events, pump them through an offscreen window and read the outcome from the window and from the
 * static Screen and Input state. That state outlives a test, which is why it is reset here, and
 * the waits run on the real clock.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowFit.h"
#include "support/OffscreenWindow.h"

namespace vmag {
namespace {

// Adds 2 to the width and 27 to the height of a window; the expected sizes below depend on these
// sums.
constexpr WindowFrame kTitleBar{.left = 1, .top = 22, .right = 1, .bottom = 5};

double AspectOf(PixelSize size) {
    return 1.0 * size.width / size.height;
}

TEST(WindowFitTest, AWindowAndItsFrameFitTheRoomInTheShapeAskedFor) {
    struct Case {
        PixelSize wanted;
        PixelSize room;
        WindowFrame frame;
        PixelSize fitted;
    };
    // In the first case the frame leaves 1078x1893 of the room. The height is the tighter limit,
    // so the width is 1893 * 1080 / 1920 = 1064.8, cut to 1064. A window that already fits, such
    // as 540x960, is not enlarged.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, kTitleBar, {1064, 1893}}, {{1080, 1920}, {1080, 1920}, {}, {1080, 1920}},
        {{1920, 1080}, {1920, 1080}, kTitleBar, {1872, 1053}}, {{540, 960}, {1920, 1080}, kTitleBar, {540, 960}},
        {{2160, 3840}, {1920, 1080}, kTitleBar, {592, 1053}},
    };
    for (const Case& c : cases) {
        const PixelSize fitted = FitIntoRoom(c.wanted, c.room, c.frame);
        EXPECT_EQ(fitted, c.fitted) << c.wanted.width << "x" << c.wanted.height;
        EXPECT_LE(fitted.width + c.frame.Width(), c.room.width);
        EXPECT_LE(fitted.height + c.frame.Height(), c.room.height);
        // Cutting to whole pixels bends the shape a little, by less than one pixel of width over
        // the height.
        EXPECT_NEAR(AspectOf(fitted), AspectOf(c.wanted), 1.0 / fitted.height);
    }
}

TEST(WindowFitTest, AWindowIsKeptWholeOnTheDesktopWithItsFrame) {
    struct Case {
        const char* what;
        WindowPlace window;
        DesktopArea area;
        WindowPlace kept;
    };
    // A place is the outer corner of the frame, while the size is that of the content. In the
    // second case 21 + 2658 + 27 = 2706 passes 2700, so the window moves up to 15. On the second
    // display the right edge is 1920 + 1920 = 3840, which gives x = 3840 - 546 - 2 = 3292. The
    // window that is too large is shrunk first and then centred: (1080 - 1066) / 2 = 7.
    const Case cases[] = {
        {"whole already", {240, 54, {546, 972}}, {0, 0, 1920, 1080}, {240, 54, {546, 972}}},
        // Centred without its frame, as it comes up, a window that fits only with it hangs past the bottom.
        {"fits, hangs past the bottom", {240, 21, {960, 2658}}, {0, 0, 1440, 2700}, {240, 15, {960, 2658}}},
        {"fits, past the top left", {-30, -10, {546, 972}}, {0, 0, 1920, 1080}, {0, 0, {546, 972}}},
        {"fits, on a second display", {3800, 54, {546, 972}}, {1920, 0, 1920, 1080}, {3292, 54, {546, 972}}},
        {"too large", {0, 0, {1080, 1920}}, {0, 0, 1080, 1920}, {7, 0, {1064, 1893}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepWhole(c.window, c.area, kTitleBar), c.kept) << c.what;
    }
}

TEST(WindowFitTest, TheUsualWindowIsNineTenthsOfTheDesktopHigh) {
    // Nine tenths of 1080 is 972, and 972 * 9 / 16 = 546.75 is cut to 546.
    EXPECT_EQ(UsualWindow({1920, 1080}, {}), (PixelSize{546, 972}));
    EXPECT_EQ(UsualWindow({1920, 1080}, kTitleBar), (PixelSize{546, 972}));
    // A title bar of a tenth of the height would push it off the bottom.
    EXPECT_EQ(UsualWindow({1920, 1080}, {.top = 150}), (PixelSize{522, 930}));
}

TEST(WindowFitTest, FromFullScreenTheWindowTakesThePicturesShape) {
    const double wide = 0.8;
    // The height of the former window is kept and the width follows the picture: 972 * 0.8 =
    // 777.6, rounded to 778.
    EXPECT_EQ(WindowForPicture({546, 972}, wide, {1920, 1080}, kTitleBar), (PixelSize{778, 972}));
    EXPECT_EQ(WindowForPicture({546, 972}, 546.0 / 972, {1920, 1080}, kTitleBar), (PixelSize{546, 972}));
    // Too wide for the desktop at that height: narrower and lower, in the same shape.
    const PixelSize fitted = WindowForPicture({1064, 1893}, wide, {1080, 1920}, kTitleBar);
    // At the old height the width would be about 1514, but the frame leaves 1080 - 2 = 1078.
    EXPECT_EQ(fitted.width, 1078);
    EXPECT_NEAR(AspectOf(fitted), wide, 0.002);
}

TEST(WindowFitTest, ASwitchLastsUntilTheNewSizeHasHeld) {
    FullscreenSwitch fullscreen;
    EXPECT_FALSE(fullscreen.IsOn(0));
    // Start takes the size from before the switch, so that a resize event repeating it does not
    // count as the new size.
    fullscreen.Start(10, {540, 960});
    fullscreen.Resized(10.01, {540, 960});  // not new
    EXPECT_TRUE(fullscreen.IsOn(10.5));
    fullscreen.Resized(10.2, {1920, 1080});
    fullscreen.Resized(10.25, {1920, 1080});
    EXPECT_TRUE(fullscreen.HasNewSize());
    EXPECT_TRUE(fullscreen.IsOn(10.34));
    // The new size came at 10.2 and the switch ends at 10.35; the repeated event at 10.25 still
    // leaves it on at 10.34.
    EXPECT_NEAR(fullscreen.SecondsLeft(10.3), 0.05, 1e-9);
    EXPECT_FALSE(fullscreen.IsOn(10.36));
    EXPECT_EQ(fullscreen.SecondsLeft(10.4), 0);

    // A window manager that keeps resizing, or never does, holds the game for a second at most.
    fullscreen.Start(20, {540, 960});
    EXPECT_FALSE(fullscreen.HasNewSize());
    // A new size this late would need to hold beyond 21, but the limit of one second from the
    // start wins.
    fullscreen.Resized(20.95, {600, 960});
    EXPECT_FALSE(fullscreen.IsOn(21));
    fullscreen.Start(30, {540, 960});
    EXPECT_TRUE(fullscreen.IsOn(30.99));
    EXPECT_FALSE(fullscreen.IsOn(31));
}

class WindowTest : public testing::Test {
protected:
    // Runs before the window member is destroyed, since a destructor's body comes before its
    // members.
    ~WindowTest() override { Screen::Reset(); }

    void PressF11() { Press(SDLK_F11); }

    // Goes through SDL's queue, so the key takes the same path as a real one, and it has been
    // handled by the time this returns.
    void Press(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
        window.PumpEvents();
    }

    void LoseFocus() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
        window.PumpEvents();
    }

    // Pumps by real time, without looking at the focus, for tests in which the focus does not come
    // back.
    void PumpFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            window.PumpEvents();
        }
    }

    // Pumps until the game may run again, and returns how long that took.
    double SecondsUntilFocused() {
        const auto start = std::chrono::steady_clock::now();
        const auto waited = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start); };
        // Sleeps and pumps at least once, so it must be called after the event that starts the
        // switch. The limit of 3 seconds lets a switch that never ends fail the test instead of
        // hanging it.
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            window.PumpEvents();
        } while (!window.HasFocus() && waited().count() < 3);
        return waited().count();
    }

    OffscreenWindow window{540, 960};
};

TEST_F(WindowTest, TheGameStandsStillWhileFullScreenSwitches) {
    ASSERT_TRUE(window.HasFocus());
    PressF11();
    // The window reports no focus during a switch, although no focus event was sent; this is what
    // holds the game.
    EXPECT_FALSE(window.HasFocus());
    EXPECT_LT(SecondsUntilFocused(), FullscreenSwitch::kLongestSeconds);
    EXPECT_TRUE(window.HasFocus());
    EXPECT_NE(Screen::WindowSize(), (PixelSize{540, 960}));
    EXPECT_TRUE(window.TakeRepaintRequest());

    PressF11();
    EXPECT_FALSE(window.HasFocus());
    SecondsUntilFocused();
    EXPECT_TRUE(window.HasFocus());
}

TEST_F(WindowTest, LeavingFullScreenGivesAWindowOfThePicturesShape) {
    PressF11();
    SecondsUntilFocused();
    Screen::FitToWindow();  // a scene loads in full screen
    const double picture = Screen::Aspect();
    // The window began at 540 / 960 = 0.5625. A picture of the same shape would let the test pass
    // without any change of shape, so it stops here.
    ASSERT_GT(picture, 0.7);

    PressF11();
    SecondsUntilFocused();
    const PixelSize size = Screen::WindowSize();
    EXPECT_NEAR(AspectOf(size), picture, 0.01) << size.width << "x" << size.height;
    // The viewport covers the whole window, so there are no bars beside the picture.
    EXPECT_EQ(Screen::Viewport(), (PixelRect{0, 0, size.width, size.height}));
}

// Without the focus, the game draws only when asked to, and what the switch brought has not been drawn yet.
TEST_F(WindowTest, ASwitchThatEndsWithoutTheFocusAsksForARepaint) {
    PressF11();
    LoseFocus();
    // Clears the earlier request, so that the one found below can come only from the end of the
    // switch.
    window.TakeRepaintRequest();  // for the new size, drawn while the switch went on
    PumpFor(FullscreenSwitch::kLongestSeconds + 0.2);
    EXPECT_FALSE(window.HasFocus());
    EXPECT_TRUE(window.TakeRepaintRequest());
    // Taking a request clears it.
    EXPECT_FALSE(window.TakeRepaintRequest());
}

TEST_F(WindowTest, KeysPressedDuringASwitchAreNoOrders) {
    InputFeed::Reset();
    PressF11();
    Press(SDLK_ESCAPE);
    SecondsUntilFocused();
    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::BackPressed());

    // The same key counts once the switch is over, which shows that the switch, and not the key,
    // was the reason above.
    Press(SDLK_ESCAPE);
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::BackPressed());
    InputFeed::Reset();
}

// As the benchmarks run the game: its own window, on SDL's driver that shows nothing.
TEST(WindowWithoutDesktopTest, KeepsTheSizeAskedFor) {
    const char* former = std::getenv("SDL_VIDEODRIVER");
    // Copies the text, because setenv may invalidate the pointer from getenv. The optional keeps a
    // variable that was unset apart from one that was empty.
    const std::optional<std::string> kept = former ? std::optional<std::string>(former) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        // Lives in a block of its own, so that the window is gone before the variable is put back.
        const Window window({.title = "Test", .size = PixelSize{540, 960}});
        EXPECT_EQ(Screen::WindowSize(), (PixelSize{540, 960}));
    }
    if (kept) {
        setenv("SDL_VIDEODRIVER", kept->c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

}  // namespace
}  // namespace vmag
