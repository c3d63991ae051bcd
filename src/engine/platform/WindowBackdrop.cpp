#include "engine/platform/WindowBackdrop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/platform/X11Library.h"

namespace vmag {
namespace {

// A wider channel repeats the top bits below, so that full stays full.
uint32_t IntoMask(uint8_t channel, uint32_t mask) {
    if (mask == 0) return 0;
    const int bits = std::popcount(mask);
    uint32_t value = channel;
    if (bits < 8) value >>= 8 - bits;
    for (int have = 8; have < bits; have += 8) {
        const int more = std::min(8, bits - have);
        value = (value << more) | (channel >> (8 - more));
    }
    return (value << std::countr_zero(mask)) & mask;
}

// Rows go to the server a strip at a time, so that only a strip is held twice.
constexpr int kStripRows = 64;

// Fills the image with rows from `top` on; XPutPixel would do the same a call a pixel.
void Fill(XImage& image, PixelSize size, int top, std::span<const uint8_t> rgba, const ChannelMasks& masks) {
    constexpr int kNative = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const bool direct = image.bits_per_pixel == 32 && image.byte_order == kNative;
    for (int y = 0; y < image.height && top + y < size.height; ++y) {
        const uint8_t* from = rgba.data() + static_cast<size_t>(top + y) * size.width * 4;
        char* row = image.data + static_cast<size_t>(y) * image.bytes_per_line;
        for (int x = 0; x < size.width; ++x, from += 4) {
            const uint32_t pixel = PackPixel(from[0], from[1], from[2], masks);
            if (direct) {
                std::memcpy(row + x * 4, &pixel, 4);
            } else {
                XPutPixel(&image, x, y, pixel);
            }
        }
    }
}

// Xlib ends the program on an error unless a handler is set. While a trap lives, failed requests are counted instead.
class ErrorTrap {
public:
    ErrorTrap(const X11Library& x11, Display* display) : m_x11(x11), m_display(display) {
        x11.Sync(display, False);
        failures = 0;
        m_previous = x11.SetErrorHandler(&Count);
    }
    ~ErrorTrap() {
        m_x11.Sync(m_display, False);
        m_x11.SetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether anything asked for so far has failed.
    bool Failed() {
        m_x11.Sync(m_display, False);
        return failures > 0;
    }

private:
    static int Count(Display*, XErrorEvent*) {
        ++failures;
        return 0;
    }

    static inline int failures = 0;
    const X11Library& m_x11;
    Display* m_display;
    XErrorHandler m_previous;
};

}  // namespace

uint32_t PackPixel(uint8_t red, uint8_t green, uint8_t blue, const ChannelMasks& masks) {
    return IntoMask(red, masks.red) | IntoMask(green, masks.green) | IntoMask(blue, masks.blue);
}

WindowBackdrop::~WindowBackdrop() {
    Remove();
}

bool WindowBackdrop::IsPossible(SDL_Window* window) {
    return X11Info(window) && X11Library::Get();
}

bool WindowBackdrop::Show(SDL_Window* window, PixelSize size, std::span<const uint8_t> rgba) {
    Remove();
    const std::optional<SDL_SysWMinfo> info = X11Info(window);
    const X11Library* x11 = X11Library::Get();
    if (!info || !x11 || size.width <= 0 || size.height <= 0 || rgba.size() != size_t{4} * size.width * size.height) {
        return false;
    }
    Display* display = info->info.x11.display;
    const ::Window xWindow = info->info.x11.window;
    XWindowAttributes attributes;
    if (!x11->GetWindowAttributes(display, xWindow, &attributes) || !attributes.visual) return false;
    const Visual& visual = *attributes.visual;
    const ChannelMasks masks{static_cast<uint32_t>(visual.red_mask), static_cast<uint32_t>(visual.green_mask),
                             static_cast<uint32_t>(visual.blue_mask)};
    XImage* strip = x11->CreateImage(display, attributes.visual, attributes.depth, ZPixmap, 0, nullptr, size.width,
                                     std::min(kStripRows, size.height), 32, 0);
    if (!strip) return false;
    std::vector<char> stripPixels(static_cast<size_t>(strip->bytes_per_line) * strip->height);
    strip->data = stripPixels.data();

    // A screen-sized pixmap may be more than the server has room for.
    ErrorTrap trap(*x11, display);
    const Pixmap pixmap = x11->CreatePixmap(display, xWindow, size.width, size.height, attributes.depth);
    const GC context = x11->CreateGC(display, pixmap, 0, nullptr);
    for (int top = 0; top < size.height; top += strip->height) {
        Fill(*strip, size, top, rgba, masks);
        x11->PutImage(display, pixmap, context, strip, 0, 0, 0, top, size.width,
                      std::min(strip->height, size.height - top));
    }
    x11->FreeGC(display, context);
    strip->data = nullptr;  // the vector holds them
    XDestroyImage(strip);
    if (trap.Failed()) {
        x11->FreePixmap(display, pixmap);
        return false;
    }

    // Only with ForgetGravity does a resize uncover the whole window, so that all of it is painted anew.
    XSetWindowAttributes changes;
    changes.background_pixmap = pixmap;
    changes.bit_gravity = ForgetGravity;
    x11->ChangeWindowAttributes(display, xWindow, CWBackPixmap | CWBitGravity, &changes);
    if (trap.Failed()) {
        x11->FreePixmap(display, pixmap);
        return false;
    }

    m_display = display;
    m_window = xWindow;
    m_pixmap = pixmap;
    m_bitGravity = attributes.bit_gravity;
    m_size = size;
    return true;
}

void WindowBackdrop::Remove() {
    if (!m_display) return;
    auto* display = static_cast<Display*>(m_display);
    const X11Library& x11 = *X11Library::Get();
    const ErrorTrap trap(x11, display);
    XSetWindowAttributes changes;
    changes.background_pixmap = None;
    changes.bit_gravity = m_bitGravity;
    x11.ChangeWindowAttributes(display, m_window, CWBackPixmap | CWBitGravity, &changes);
    x11.FreePixmap(display, m_pixmap);
    m_display = nullptr;
    m_size.reset();
}

}  // namespace vmag
