#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/FontLibrary.h"

namespace vmag {

class Texture;

// How far a glyph's distance field reaches to either side of its edge, in pixels. It bounds outlines and blur.
inline constexpr int kFieldSpread = 12;

// Where a glyph's distance field lies, around its pen position in ems and on its page.
struct AtlasGlyph {
    const Texture* page = nullptr;  // none for a blank glyph
    Vec2 min{0};
    Vec2 max{0};
    Vec2 uvMin{0};
    Vec2 uvMax{0};
};

// The distance fields of the glyphs drawn so far. When its pages are full it starts over.
class GlyphAtlas {
public:
    static GlyphAtlas& Shared();

    ~GlyphAtlas();

    AtlasGlyph Find(const FontFace& face, unsigned glyph);

private:
    using Key = std::pair<const FontFace*, unsigned>;

    struct Field {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    // Starts making the default font's ASCII on another thread, so that no panel stutters when it first opens.
    GlyphAtlas();

    static Field MakeField(const FontFace& face, unsigned glyph);
    void AdoptWarmedFields();
    AtlasGlyph Store(const Field& field);
    void TurnPage();

    std::map<Key, AtlasGlyph> m_glyphs;
    std::vector<std::unique_ptr<Texture>> m_pages;
    size_t m_pagesInUse = 0;
    glm::ivec2 m_cursor{0};
    int m_shelfHeight = 0;
    std::future<std::map<Key, Field>> m_warming;
};

}  // namespace vmag
