#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/GraphicsDevice.h"

namespace vmag {

// Draws the scene through its camera. Make it once the graphics context is current, and destroy it before that.
class FrameRenderer {
public:
    // Draws into the window: the picture at Screen::Viewport, and black bars around it.
    void Render();
    // The same, into memory, for a window of that size, which the window need not have.
    Bitmap Capture(PixelSize window);
    Bitmap Capture() { return Capture(Screen::WindowSize()); }
    // Reads and uploads the art among a scene's assets, and has the driver build the code to draw it, so that neither
    // happens in the middle of play. All other art leaves the device until it is drawn again.
    void Preload(const std::vector<Ref<Asset>>& assets);

    // Of the last frame drawn.
    int DrawCalls() const { return m_drawCalls; }

private:
    void Render(PixelSize window);
    void PaintScene(const Mat4& worldToClip, const PixelRect& picture);

    GraphicsDevice m_device;
    DrawOrder m_order;
    DrawList m_list;
    int m_drawCalls = 0;
};

}  // namespace vmag
