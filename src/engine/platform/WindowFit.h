#pragma once

#include <optional>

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

// The largest window of the wanted one's shape, and no larger, that fits the room together with its frame.
PixelSize FitIntoRoom(PixelSize wanted, PixelSize room, const WindowFrame& frame);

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
