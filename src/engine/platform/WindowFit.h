#pragma once

#include <optional>
#include <utility>

#include "engine/platform/Screen.h"

namespace vmag {

// What the window manager draws around a window, in pixels: its title bar and borders.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return left + right; }
    int Height() const { return top + bottom; }
};

// A part of the desktop, in desktop pixels with y down.
struct DesktopArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A window on the desktop: the upper left corner of its frame, in desktop pixels with y down, and its inner size.
struct WindowPlace {
    int left = 0;
    int top = 0;
    PixelSize size;

    bool operator==(const WindowPlace&) const = default;
};

// The largest window of the wanted one's shape, and no larger, that fits the room together with its frame.
PixelSize FitIntoRoom(PixelSize wanted, PixelSize room, const WindowFrame& frame);

// Where the frame's upper left corner goes, as near as it can to the one given, so that the window of this size lies
// whole in the area with its frame.
std::pair<int, int> PlaceInside(const DesktopArea& area, PixelSize size, const WindowFrame& frame, int left, int top);
std::pair<int, int> PlaceInMiddle(const DesktopArea& area, PixelSize size, const WindowFrame& frame);

// The window as it must be to lie whole in the area with its frame: as it is when it does; else, when it is too large,
// shrunk in its shape and in the middle; else moved no further than it must be.
WindowPlace KeepWhole(const WindowPlace& window, const DesktopArea& area, const WindowFrame& frame);

// The window when none is asked for: 9:16, nine tenths as high as the room, then fitted.
PixelSize UsualWindow(PixelSize room, const WindowFrame& frame);

// The window to come back to from full screen: as high as the window that went, of the picture's shape (width over
// height), fitted to the room.
PixelSize WindowForPicture(PixelSize before, double aspect, PixelSize room, const WindowFrame& frame);

// A switch to or from full screen, which the window manager carries out in steps of its own. It is on until the window
// has kept its new size for a moment, or for a second at most when the size never changes. Times are in seconds.
class FullscreenSwitch {
public:
    static constexpr double kQuietSeconds = 0.1;
    static constexpr double kLongestSeconds = 1.0;

    void Start(double now, PixelSize size);
    // The window has this size now.
    void Resized(double now, PixelSize size);
    bool IsOn(double now) const { return m_started && now < End(); }
    bool HasNewSize() const { return m_resized.has_value(); }
    // How long it may still be on: 0 once it is over.
    double SecondsLeft(double now) const;

private:
    double End() const;

    std::optional<double> m_started;
    std::optional<double> m_resized;
    PixelSize m_from;
};

}  // namespace vmag
