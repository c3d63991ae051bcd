/*
 * Draws atlas sprites through an SDL_Renderer in a window of its own and can read the result back.
 * The constructor reads the atlas index, Load finds a sprite and uploads its page at the first
 * need, and Draw copies the sprite's trimmed part. The window and GL context that were current at
 * construction are remembered, so that Yield, and the destructor through it, can make them current
 * again.
 */
#include "bench/SdlPicture.h"

#include <SDL.h>

#include <fstream>

#include "bench/Timing.h"
#include "engine/core/Files.h"

namespace vmag {
namespace {

std::string ArtPath(const std::string& file) {
    return Files::ResourceFolder() + "/art/" + file;
}

SDL_BlendMode PremultipliedBlend() {
    constexpr SDL_BlendFactor kRest = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    // The result is source + destination * (1 - source alpha), for colour already multiplied by
    // its alpha. Half-transparent white is stored as 0.5 and adds 0.5 over black, where
    // SDL_BLENDMODE_BLEND would multiply it again to 0.25.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, kRest, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE, kRest,
                                      SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlPicture::SdlPicture(PixelSize size)
    : m_size(size), m_otherWindow(SDL_GL_GetCurrentWindow()), m_otherContext(SDL_GL_GetCurrentContext()) {
    // SDL reads the batching hint when a renderer is created and the scale quality when a texture
    // is, so both are set first.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_window = SDL_CreateWindow("", 0, 0, size.width, size.height, SDL_WINDOW_OPENGL);
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer) throw std::runtime_error(fmt::format("There is no SDL_Renderer ({}).", SDL_GetError()));
    std::ifstream index(ArtPath(AtlasIndex::kFileName));
    m_index.Read(index);
}

SdlPicture::~SdlPicture() {
    // This also frees the textures in m_pages, which belong to the renderer. An Art must therefore
    // not be used after its picture is gone.
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    Yield();
}

SdlPicture::Art SdlPicture::Load(const std::string& spriteName) {
    for (const AtlasIndex::Page& page : m_index.pages) {
        const auto entry = std::ranges::find(page.sprites, spriteName, &AtlasIndex::Entry::name);
        if (entry == page.sprites.end()) continue;
        // A reference into the map: a new page gets a null slot, which the upload fills for every
        // later sprite of that page.
        SDL_Texture*& texture = m_pages[page.file];
        if (!texture) texture = Upload(page);
        return {texture, *entry};
    }
    throw std::runtime_error(fmt::format("There is no sprite {}.", spriteName));
}

SDL_Texture* SdlPicture::Upload(const AtlasIndex::Page& page) {
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    const std::string pixels = Files::Read(ArtPath(page.file)).value();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), page.width * static_cast<int>(sizeof(Pixel)));
    // The blend mode belongs to the whole texture, so one translucent sprite has its entire page
    // blended.
    const bool opaque = std::ranges::all_of(page.sprites, &AtlasIndex::Entry::opaque);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : PremultipliedBlend());
    return texture;
}

void SdlPicture::Clear() {
    SDL_RenderClear(m_renderer);
}

void SdlPicture::Draw(const Art& art, Vec2 center, Vec2 size) {
    const AtlasIndex::Box& kept = art.entry.trimmed;
    const Vec2 scale = size / Vec2(art.entry.width, art.entry.height);
    // Trimmed art lands where it would in the whole sprite. Take 100 x 50 trimmed to 80 x 40 at
    // (10, 5), drawn 200 x 100 around (300, 200): the scale is 2, the corner (220, 160) and the
    // target 160 x 80.
    const Vec2 corner = center - size / 2.0f + Vec2(kept.x, kept.y) * scale;
    const SDL_Rect from{art.entry.pageX, art.entry.pageY, kept.width, kept.height};
    const SDL_FRect to{corner.x, corner.y, kept.width * scale.x, kept.height * scale.y};
    SDL_RenderCopyF(m_renderer, art.page, &from, &to);
}

void SdlPicture::Finish() {
    SDL_RenderPresent(m_renderer);
    FinishDrawing();
}

Bitmap SdlPicture::Read() {
    Bitmap bitmap(m_size.width, m_size.height);
    SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                         bitmap.width * static_cast<int>(sizeof(Pixel)));
    return bitmap;
}

void SdlPicture::Yield() {
    SDL_GL_MakeCurrent(m_otherWindow, m_otherContext);
}

}  // namespace vmag
