#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/platform/Screen.h"

struct SDL_Window;

namespace vmag {

// Where a visual keeps each channel of a pixel, as X11 describes it.
struct ChannelMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};

// One pixel of 8-bit channels in the visual's layout.
uint32_t PackPixel(uint8_t red, uint8_t green, uint8_t blue, const ChannelMasks& masks);

// A picture that the X server itself paints wherever the window is uncovered or resized, until it is taken away.
// Without a compositor the server shows a window at its new size at once, and with nothing of its own to paint there
// it shows what the screen held before, which after a switch from full screen is black or the old picture in a
// corner, until the game has drawn again. Does nothing where the window is not an X11 one.
class WindowBackdrop {
public:
    WindowBackdrop() = default;
    ~WindowBackdrop();
    WindowBackdrop(const WindowBackdrop&) = delete;
    WindowBackdrop& operator=(const WindowBackdrop&) = delete;

    // Whether the window can have one: false on Wayland and offscreen.
    static bool IsPossible(SDL_Window* window);

    // Puts up the picture, 8-bit RGBA with rows from the top, for a window of that size. Returns false when it could
    // not.
    bool Show(SDL_Window* window, PixelSize size, std::span<const uint8_t> rgba);
    // Leaves the window as it was: the server paints nothing, and the game's own picture stays.
    void Remove();
    // Of the picture put up, if one is.
    std::optional<PixelSize> Size() const { return m_size; }

private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_pixmap = 0;
    int m_bitGravity = 0;
    std::optional<PixelSize> m_size;
};

}  // namespace vmag
