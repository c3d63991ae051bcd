#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "support/OwnXServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vmag {
namespace {

using Clock = std::chrono::steady_clock;

// The game's window on an X server of the test's own, with no window manager, and a connection of the test's to
// the same server, which does what the desktop or another program would.
class WindowOnX11Test : public testing::Test {
protected:
    explicit WindowOnX11Test(const std::string& screen = "640x480x24") : server(screen) {}

    void SetUp() override {
        ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "the video of an earlier test is still open";
        ASSERT_FALSE(server.Name().empty()) << "Xvfb, from the package xvfb, did not start";
        Remember("DISPLAY", server.Name().c_str());
        Remember("SDL_VIDEODRIVER", "x11");
        {
#if defined(__SANITIZE_ADDRESS__)
            __lsan::ScopedDisabler desktop;  // SDL's D-Bus connection and the graphics driver stay until the end
#endif
            window.emplace(WindowSettings{.title = "Test", .size = PixelSize{270, 480}});
        }
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info));
        gameWindow = info.info.x11.window;
        desktop = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(desktop, nullptr);
        InputFeed::Reset();
    }

    void TearDown() override {
        window.reset();
        if (desktop) XCloseDisplay(desktop);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        for (const auto& [name, value] : former) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        InputFeed::Reset();
    }

    void Remember(const char* name, const char* value) {
        const char* was = std::getenv(name);
        former.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        setenv(name, value, 1);
    }

    void PressKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
        window->PumpEvents();
    }

    // Pumps for as long as the condition does not hold, up to the time given, and returns whether it came to.
    template <typename Condition>
    bool PumpUntil(Condition holds, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!holds() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            window->PumpEvents();
        }
        return holds();
    }

    // The window that the test makes, mapped, for the focus to go to.
    ::Window OtherWindow() {
        const ::Window other = XCreateSimpleWindow(desktop, DefaultRootWindow(desktop), 300, 0, 100, 100, 0, 0, 0);
        XMapWindow(desktop, other);
        XSync(desktop, False);
        return other;
    }

    void SendButton(int type) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = desktop;
        event.xbutton.window = gameWindow;
        event.xbutton.root = DefaultRootWindow(desktop);
        event.xbutton.x = 135;
        event.xbutton.y = 240;
        event.xbutton.same_screen = True;
        event.xbutton.button = Button1;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(desktop, gameWindow, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }

    // The server's own pointer, as a player moves it: to a place in a window's pixels, and its left button.
    void PointAt(::Window in, int x, int y) {
        int rootX = 0;
        int rootY = 0;
        ::Window child = 0;
        XTranslateCoordinates(desktop, in, DefaultRootWindow(desktop), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(desktop, DefaultScreen(desktop), rootX, rootY, CurrentTime);
        XSync(desktop, False);
    }
    void LeftButton(bool pressed) {
        XTestFakeButtonEvent(desktop, Button1, pressed, CurrentTime);
        XSync(desktop, False);
    }
    void Focus(::Window to) {
        XSetInputFocus(desktop, to, RevertToParent, CurrentTime);
        XSync(desktop, False);
    }

    OwnXServer server;
    std::vector<std::pair<std::string, std::optional<std::string>>> former;
    std::optional<Window> window;
    ::Window gameWindow = 0;
    Display* desktop = nullptr;
};

TEST_F(WindowOnX11Test, TheClickThatBringsTheWindowBackActs) {
    const ::Window other = OtherWindow();
    XSetInputFocus(desktop, other, RevertToParent, CurrentTime);
    XSync(desktop, False);
    ASSERT_TRUE(PumpUntil([&] { return !window->HasFocus(); }, 2)) << "the focus never left";

    // A desktop hands the focus over on the press, and the window hears of both at once.
    XSetInputFocus(desktop, gameWindow, RevertToParent, CurrentTime);
    SendButton(ButtonPress);
    SendButton(ButtonRelease);
    XSync(desktop, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    window->PumpEvents();
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(window->HasFocus());
}

// A press held while the focus goes to another window and let go over that one: the server gives the release to it,
// since the window's pointer grab ends with the focus. The game's next click acts all the same.
TEST_F(WindowOnX11Test, AClickAfterAPressLetGoOverAnotherWindowActs) {
    Focus(gameWindow);
    ASSERT_TRUE(PumpUntil([] { return SDL_GetKeyboardFocus() != nullptr; }, 2)) << "the focus never came";
    PointAt(gameWindow, 135, 240);
    LeftButton(true);
    ASSERT_TRUE(PumpUntil([] { return InputFeed::BeginFrame(), Input::PointerIsDown(); }, 2)) << "the press was lost";

    const ::Window other = OtherWindow();
    Focus(other);
    ASSERT_TRUE(PumpUntil([&] { return !window->HasFocus(); }, 2)) << "the focus never left";
    PointAt(other, 50, 50);
    LeftButton(false);
    Focus(gameWindow);
    ASSERT_TRUE(PumpUntil([&] { return window->HasFocus(); }, 2)) << "the focus never came back";

    PointAt(gameWindow, 60, 400);
    LeftButton(true);
    LeftButton(false);
    std::string began;
    std::string ended;
    PumpUntil(
        [&] {
            InputFeed::BeginFrame();
            for (const Touch& touch : Input::Touches()) {
                const std::string at = fmt::format("{:.0f},{:.0f} ", touch.position.x, touch.position.y);
                if (touch.phase == TouchPhase::Began) began += at;
                if (touch.phase == TouchPhase::Ended) ended += at;
            }
            return !ended.empty();
        },
        2);
    // Screen pixels run from the lower left.
    EXPECT_EQ(began, "60,79 ");
    EXPECT_EQ(ended, "60,79 ");
}

// The pause panel that a loss of focus opens is drawn, though no frame runs and nothing uncovers the window.
TEST_F(WindowOnX11Test, ALossOfFocusAsksForARepaint) {
    window->PumpEvents();
    while (window->TakeRepaintRequest()) {
    }
    const ::Window other = OtherWindow();
    XSetInputFocus(desktop, other, RevertToParent, CurrentTime);
    XSync(desktop, False);
    ASSERT_TRUE(PumpUntil([&] { return !window->HasFocus(); }, 2)) << "the focus never left";
    EXPECT_TRUE(window->TakeRepaintRequest());
    EXPECT_FALSE(window->TakeRepaintRequest());
}

TEST_F(WindowOnX11Test, AWindowDestroyedUnderTheGameEndsItAsACloseDoes) {
    window->PumpEvents();
    window->Present();
    EXPECT_FALSE(window->CloseRequested());

    XDestroyWindow(desktop, gameWindow);
    XSync(desktop, False);
    // The game goes on drawing until it has heard, which must not end the program either.
    EXPECT_TRUE(PumpUntil(
        [&] {
            window->Present();
            return window->CloseRequested();
        },
        2));
    window.reset();
}

// The server hands the id of a window that is gone to the next one, as it does in a game started again.
TEST_F(WindowOnX11Test, AWindowWithTheIdOfOneDestroyedBeforeIsNotGone) {
    XDestroyWindow(desktop, gameWindow);
    XSync(desktop, False);
    ASSERT_TRUE(PumpUntil([&] { return window->CloseRequested(); }, 2));
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler desktop;  // as in SetUp: what SDL opens for the desktop stays until the end
#endif
        window.emplace(WindowSettings{.title = "Again", .size = PixelSize{270, 480}});
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info));
    ASSERT_EQ(info.info.x11.window, gameWindow) << "the server gave the new window an id of its own";
    window->PumpEvents();
    window->Present();
    EXPECT_FALSE(window->CloseRequested());
}

// The window manager takes the window through sizes of its own, and a frame drawn for one of them would show in the
// next: until the switch is over, the server paints the picture drawn ahead, and the game draws nothing.
TEST_F(WindowOnX11Test, WhileTheServerPaintsThePictureDrawnAheadTheGameDrawsNothing) {
    int drawnAhead = 0;
    window->DrawSwitchesWith([&](PixelSize size) {
        ++drawnAhead;
        return Bitmap(size.width, size.height, Pixel{255, 128, 0, 255});
    });
    PressKey(SDLK_F11);
    ASSERT_EQ(drawnAhead, 1);
    ASSERT_FALSE(window->HasFocus());
    while (window->TakeRepaintRequest()) {
    }

    const PixelSize step{320, 200};  // of the window manager's
    XResizeWindow(desktop, gameWindow, step.width, step.height);
    XSync(desktop, False);
    ASSERT_TRUE(PumpUntil([&] { return Screen::WindowSize() == step; }, 2)) << "the window never heard of the step";
    EXPECT_FALSE(window->TakeRepaintRequest());

    ASSERT_TRUE(PumpUntil([&] { return window->HasFocus(); }, 2));
    EXPECT_TRUE(window->TakeRepaintRequest());
}

// A window manager of the test's own, on a thread and a connection of its own, for SDL waits for it to act. It carries
// out the game's requests to move, resize and fill the screen; those to move and resize it can put off.
class WindowManagedOnX11Test : public WindowOnX11Test {
protected:
    void SetUp() override {
        WindowOnX11Test::SetUp();
        if (HasFatalFailure()) return;
        manager = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(manager, nullptr);
        XSelectInput(manager, DefaultRootWindow(manager), SubstructureRedirectMask);
        XSync(manager, False);
        managing = std::thread([this] {
            while (!stopping) {
                Manage();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

    void TearDown() override {
        if (managing.joinable()) {
            stopping = true;
            managing.join();
        }
        if (manager) XCloseDisplay(manager);
        WindowOnX11Test::TearDown();
    }

    void Manage() {
        const Atom state = XInternAtom(manager, "_NET_WM_STATE", False);
        while (XPending(manager) > 0) {
            XEvent event;
            XNextEvent(manager, &event);
            if (event.type == ConfigureRequest) held.push_back(event.xconfigurerequest);
            if (event.type == ClientMessage && event.xclient.message_type == state) Fill(event.xclient.data.l[0] == 1);
        }
        if (holding) return;
        for (const XConfigureRequestEvent& request : held) {
            XWindowChanges changes{.x = request.x, .y = request.y, .width = request.width, .height = request.height};
            XConfigureWindow(manager, request.window, request.value_mask & (CWX | CWY | CWWidth | CWHeight), &changes);
        }
        held.clear();
        XSync(manager, False);
    }

    // As window managers do, it keeps the place that the window had, and gives it back when the window leaves full
    // screen.
    void Fill(bool full) {
        if (full) {
            XGetWindowAttributes(manager, gameWindow, &before);
            XMoveResizeWindow(manager, gameWindow, 0, 0, 640, 480);
        } else {
            XMoveResizeWindow(manager, gameWindow, before.x, before.y, before.width, before.height);
        }
        XSync(manager, False);
    }

    PixelSize SizeNow() {
        XWindowAttributes attributes;
        XGetWindowAttributes(desktop, gameWindow, &attributes);
        return {attributes.width, attributes.height};
    }

    Pixel Shown(int x, int y) {
        XImage* image = XGetImage(desktop, gameWindow, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
        if (image) XDestroyImage(image);
        return Pixel{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255};
    }

    Display* manager = nullptr;
    std::thread managing;
    std::atomic<bool> stopping = false;
    std::atomic<bool> holding = false;
    std::vector<XConfigureRequestEvent> held;
    XWindowAttributes before{};
};

// The window manager gives the window back the size it had before full screen, and only then the one of the picture's
// shape that the game asks for. The server tiles a picture smaller than the window, so each has a picture of its own.
TEST_F(WindowManagedOnX11Test, LeavingFullScreenEachSizeOnTheWayShowsAPictureOfItsOwn) {
    const auto colourFor = [](PixelSize size) {
        return Pixel{uint8_t(size.width % 256), uint8_t(size.height % 256), 200, 255};
    };
    window->DrawSwitchesWith([&](PixelSize size) { return Bitmap(size.width, size.height, colourFor(size)); });
    // Resized by hand to another shape than the picture's.
    const PixelSize byHand{600, 400};
    XResizeWindow(desktop, gameWindow, byHand.width, byHand.height);
    XSync(desktop, False);
    ASSERT_TRUE(PumpUntil([&] { return Screen::WindowSize() == byHand; }, 2));
    PressKey(SDLK_F11);
    ASSERT_TRUE(PumpUntil([&] { return window->HasFocus(); }, 2)) << "full screen never settled";
    ASSERT_EQ(SizeNow(), (PixelSize{640, 480}));

    holding = true;
    PressKey(SDLK_F11);
    // The game is not pumped meanwhile, so it cannot have asked for anything more.
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (SizeNow() != byHand && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(SizeNow(), byHand) << "the window manager's own step";
    EXPECT_EQ(Shown(10, 200), colourFor(byHand));
    EXPECT_EQ(Shown(400, 200), colourFor(byHand));

    holding = false;
    const PixelSize picture{225, 400};
    ASSERT_TRUE(PumpUntil([&] { return SizeNow() == picture; }, 2));
    EXPECT_EQ(Shown(10, 200), colourFor(picture));
    EXPECT_EQ(Shown(220, 390), colourFor(picture));
    EXPECT_TRUE(PumpUntil([&] { return window->HasFocus(); }, 2));
    EXPECT_EQ(SizeNow(), picture);
}

// A screen lower than the smallest window: the game asks for a size that the window cannot take, as a window manager
// may refuse one.
class WindowOnSmallX11Test : public WindowOnX11Test {
protected:
    WindowOnSmallX11Test() : WindowOnX11Test("400x240x24") {}
};

TEST_F(WindowOnSmallX11Test, ARefusedSizeHoldsTheGameForOneRefitAtMost) {
    PressKey(SDLK_F11);
    ASSERT_FALSE(window->HasFocus());
    ASSERT_TRUE(PumpUntil([&] { return window->HasFocus(); }, 2)) << "full screen never settled";
    PressKey(SDLK_F11);
    ASSERT_FALSE(window->HasFocus());
    // The switch back, then one more while the window is fitted to the desktop.
    EXPECT_TRUE(PumpUntil([&] { return window->HasFocus(); }, 2 * FullscreenSwitch::kLongestSeconds + 1));
}

}  // namespace
}  // namespace vmag
