/*
 * Checks that a picture handed to the X server as a window's backdrop shows up when the window
 * grows, without the program drawing a frame. The fixture starts a private X server, points SDL at
 * it and opens a small window; the test then reads pixels back from that window and compares them
 * with colours packed for its visual. The packing itself is checked first, without a server.
 */
#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/WindowBackdrop.h"
#include "support/OwnXServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vmag {
namespace {

TEST(WindowBackdropTest, PixelsTakeTheVisualsLayout) {
    struct Case {
        ChannelMasks masks;
        uint32_t orange;  // 255, 128, 0
        uint32_t sky;     // 64, 160, 255
    };
    // Each channel is scaled to the width of its mask, then shifted into place. With 5, 6 and 5
    // bits, green 128 becomes 32, which is 0x0400 once shifted by 5. With 10 bits, 255 must become
    // 1023, where a plain shift by two would stop at 1020.
    const Case cases[] = {
        {{0xff0000, 0x00ff00, 0x0000ff}, 0xff8000, 0x40a0ff},            // the usual 24 bits
        {{0x0000ff, 0x00ff00, 0xff0000}, 0x0080ff, 0xffa040},            // blue first
        {{0xf800, 0x07e0, 0x001f}, 0xfc00, 0x451f},                      // 5, 6 and 5 bits
        {{0x3ff00000, 0x000ffc00, 0x000003ff}, 0x3ff80800, 0x101a0bff},  // 10 bits, full stays full
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackPixel(255, 128, 0, c.masks), c.orange) << std::hex << c.masks.red;
        EXPECT_EQ(PackPixel(64, 160, 255, c.masks), c.sky) << std::hex << c.masks.red;
    }
}

class X11WindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "the video of an earlier test is still open";
        ASSERT_FALSE(server.Name().empty()) << "Xvfb, from the package xvfb, did not start";
        if (const char* own = std::getenv("DISPLAY")) formerDisplay = own;
        // SDL picks its driver and display while the video subsystem starts, so both settings must
        // be in place before SDL_InitSubSystem.
        setenv("DISPLAY", server.Name().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        {
#if defined(__SANITIZE_ADDRESS__)
            __lsan::ScopedDisabler desktop;  // SDL's D-Bus connection stays until the process ends
#endif
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        window = SDL_CreateWindow("Test", 0, 0, 120, 90, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo reads the version from the struct, so the caller has to fill it in
        // first.
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        display = info.info.x11.display;
        xWindow = info.info.x11.window;
        SDL_ShowWindow(window);
        XSync(display, False);
    }

    // Runs even when an assertion in SetUp has failed, hence the checks. The backdrop goes before
    // its window, and the window before the video; the server, a member, outlives them all.
    void TearDown() override {
        backdrop.reset();
        if (window) SDL_DestroyWindow(window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        if (formerDisplay) {
            setenv("DISPLAY", formerDisplay->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

    // In the visual's layout.
    uint32_t PixelAt(int x, int y) {
        // This is SDL's own connection, so the sync makes the server carry out what SDL has queued
        // before the pixel is read.
        XSync(display, False);
        XImage* image = XGetImage(display, xWindow, x, y, 1, 1, AllPlanes, ZPixmap);
        const uint32_t pixel = image ? XGetPixel(image, 0, 0) : 0;
        if (image) XDestroyImage(image);
        return pixel;
    }

    // Takes the masks from the window's actual visual, so that the expected values do not depend
    // on the depth or channel order of the server.
    uint32_t Packed(uint8_t red, uint8_t green, uint8_t blue) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, xWindow, &attributes);
        const Visual& visual = *attributes.visual;
        return PackPixel(red, green, blue,
                         {static_cast<uint32_t>(visual.red_mask), static_cast<uint32_t>(visual.green_mask),
                          static_cast<uint32_t>(visual.blue_mask)});
    }

    OwnXServer server;
    std::optional<std::string> formerDisplay;
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    ::Window xWindow = 0;
    std::optional<WindowBackdrop> backdrop{std::in_place};
};

TEST_F(X11WindowTest, AResizedWindowShowsThePictureDrawnAheadUntilTheGameDraws) {
    const PixelSize size{200, 160};
    // Orange above, sky blue below.
    std::vector<uint8_t> picture(size_t{4} * size.width * size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const uint8_t colour[4] = {uint8_t(y < 80 ? 255 : 64), uint8_t(y < 80 ? 128 : 160),
                                       uint8_t(y < 80 ? 0 : 255), 255};
            // Four bytes per pixel, rows from the top without padding: the first blue pixel, x 0
            // and y 80, starts at byte 4 * 80 * 200 = 64000.
            std::memcpy(&picture[(size_t{4} * (size_t(y) * size.width + x))], colour, 4);
        }
    }
    ASSERT_TRUE(WindowBackdrop::IsPossible(window));
    ASSERT_TRUE(backdrop->Show(window, size, picture));
    EXPECT_EQ(backdrop->Size(), size);

    // The window grows from 120x90, so the point 190, 150 lies in an area that did not exist
    // before and that nothing but the backdrop has painted.
    SDL_SetWindowSize(window, size.width, size.height);
    EXPECT_EQ(PixelAt(10, 10), Packed(255, 128, 0));
    EXPECT_EQ(PixelAt(190, 150), Packed(64, 160, 255));

    // Taken away, it leaves the picture on the screen, and paints nothing over what the game draws next: the part that
    // a larger window uncovers holds none of it, where the picture would be tiled on.
    backdrop->Remove();
    EXPECT_FALSE(backdrop->Size());
    EXPECT_EQ(PixelAt(10, 10), Packed(255, 128, 0));
    // At 400x320 a backdrop still in place would repeat every 200 by 160 pixels: 210, 10 and 10,
    // 170 would both show the orange of 10, 10, and 390, 310 the blue of 190, 150.
    SDL_SetWindowSize(window, 2 * size.width, 2 * size.height);
    EXPECT_NE(PixelAt(210, 10), Packed(255, 128, 0));
    EXPECT_NE(PixelAt(390, 310), Packed(64, 160, 255));
    EXPECT_NE(PixelAt(10, 170), Packed(255, 128, 0));
}

}  // namespace
}  // namespace vmag
