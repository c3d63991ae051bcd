#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/Bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace vmag {

// The yardstick for the game's renderer: a second window that draws the game's art through SDL_Renderer.
class SdlPicture {
public:
    // A baked sprite as SDL has it.
    struct Art {
        SDL_Texture* page;
        AtlasIndex::Entry entry;
    };

    explicit SdlPicture(PixelSize size);
    ~SdlPicture();
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    Art Load(const std::string& spriteName);

    void Clear();
    // In pixels from the upper left.
    void Draw(const Art& art, Vec2 center, Vec2 size);
    // Shows the picture and waits for its last pixel.
    void Finish();
    // What has been drawn since the last Clear.
    Bitmap Read();

    // Hands the graphics driver back to the window that had it before this one was made.
    void Yield();

private:
    SDL_Texture* Upload(const AtlasIndex::Page& page);

    PixelSize m_size;
    SDL_Window* m_otherWindow;
    void* m_otherContext;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    AtlasIndex m_index;
    std::map<std::string, SDL_Texture*> m_pages;
};

}  // namespace vmag
