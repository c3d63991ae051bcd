#pragma once

#include "engine/core/Math.h"

namespace vmag {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

// A rectangle of window pixels, from the lower left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

enum class ScreenOrientation { Portrait, Landscape };

// The picture inside the window's bars. The game measures it when a scene starts, so its size in screen pixels changes
// only at a scene load; in between, resizing the window scales it. Without a window it is 1080 by 1920.
class Screen {
public:
    static int Width();
    static int Height();
    static Vec2 Size();
    // Width over height.
    static float Aspect();
    static ScreenOrientation Orientation();
    // The part of the screen that nothing covers, in screen pixels: all of it unless insets are set.
    static Rect SafeArea();
    // Pixels per inch, were the picture as wide as a phone: gestures then feel the same in a window of any size.
    static float Dpi();
    static int RefreshRate();

    // For drawing: the whole window in real pixels, and where the picture lies in it.
    static PixelSize WindowSize();
    static PixelRect Viewport();
    // Where the picture would lie in a window of that size.
    static PixelRect ViewportIn(PixelSize window);
    // From real window pixels to screen pixels, both from the lower left.
    static Vec2 FromWindow(Vec2 point);

    static void SetWindowSize(PixelSize size);
    // Takes the screen's size and shape from the window's. Called at each scene load.
    static void FitToWindow();
    static void SetSafeInsets(float left, float bottom, float right, float top);
    static void SetRefreshRate(int hertz);
    // While the window switches to or from full screen, a loss of focus is the switch's, not the player's.
    static bool IsSwitching();
    static void SetSwitching(bool switching);
    static void Reset();
};

}  // namespace vmag
