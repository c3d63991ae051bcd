#pragma once

#include "engine/platform/Window.h"

namespace vmag {

// Gives a test a current OpenGL ES 3 context and a screen of the given size, with no display.
class OffscreenWindow : public Window {
public:
    explicit OffscreenWindow(int width = 270, int height = 480)
        : Window({.title = "Test", .size = PixelSize{width, height}, .offscreen = true}) {}
};

}  // namespace vmag
