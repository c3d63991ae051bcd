#include "engine/render/FrameRenderer.h"

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace vmag {

void FrameRenderer::Render() {
    Render(Screen::WindowSize());
}

void FrameRenderer::Render(PixelSize size) {
    const PixelRect window{0, 0, size.width, size.height};
    const PixelRect picture = Screen::ViewportIn(size);
    const Ref<Camera> camera = Camera::Main();

    // Without a camera the world collapses to nothing, and only what lies on the screen shows.
    PaintScene(camera ? camera->WorldToClip() : Mat4(0), picture);
    if (picture != window) m_device.Clear(window, kBlack);
    m_device.Clear(picture, camera ? camera->backgroundColor : kBlack);
    m_drawCalls = m_device.Draw(m_list, picture);
}

Bitmap FrameRenderer::Capture(PixelSize window) {
    return m_device.DrawOffscreen(window, [&] { Render(window); });
}

void FrameRenderer::Preload(const std::vector<Ref<Asset>>& assets) {
    std::set<const Texture*> textures;
    for (const Ref<Asset>& asset : assets) {
        const Ref<Sprite> sprite = asset.As<Sprite>();
        if (sprite && !sprite->opaque) textures.insert(sprite->texture.get());
    }
    // Opaque art is backdrops, which are large and of which a scene shows a few: only those it has put up count.
    for (const Ref<SpriteRenderer>& renderer : FindAll<SpriteRenderer>()) {
        if (renderer->sprite) textures.insert(renderer->sprite->texture.get());
    }
    Atlas::Baked().ReleaseAllBut(textures);
    for (const Paint& paint : Atlas::Baked().PaintsOf(textures)) m_device.Prepare(paint);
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
