#include "engine/render/FrameRenderer.h"

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"

namespace vmag {

void FrameRenderer::Render() {
    const PixelRect window{0, 0, Screen::WindowSize().width, Screen::WindowSize().height};
    const PixelRect picture = Screen::Viewport();
    const Ref<Camera> camera = Camera::Main();

    // Without a camera the world collapses to nothing, and only what lies on the screen shows.
    PaintScene(camera ? camera->WorldToClip() : Mat4(0), picture);
    if (picture != window) m_device.Clear(window, kBlack);
    m_device.Clear(picture, camera ? camera->backgroundColor : kBlack);
    m_drawCalls = m_device.Draw(m_list, picture);
}

Bitmap FrameRenderer::Capture() {
    return m_device.DrawOffscreen(Screen::WindowSize(), [this] { Render(); });
}

void FrameRenderer::Preload() {
    for (const Paint& paint : Atlas::Baked().PaintsInUse()) m_device.Prepare(paint);
    const Texture glyphs(2, 2, PixelFormat::Gray);
    m_device.Prepare({.texture = &glyphs, .glyph = GlyphStyle{}});
    m_device.Prepare({});
}

void FrameRenderer::PaintScene(const Mat4& worldToClip, const PixelRect& picture) {
    m_list.Clear();
    Painter painter(m_list, worldToClip, Vec2(picture.width, picture.height));
    for (Drawable* drawable : m_order.Sort()) {
        Guarded(drawable, [&] { drawable->Draw(painter); });
        painter.ResetClip();
    }
}

}  // namespace vmag
