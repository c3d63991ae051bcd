/*
 * Makes distance fields of glyphs and packs them into texture pages, each glyph once until the
 * pages run out. Find looks in m_glyphs, then takes over the fields a worker thread made in
 * advance, and makes the field itself only if both fail. Store places fields left to right on
 * shelves, and TurnPage moves on to the next page or, after the last, forgets all glyphs and
 * starts again. The worker touches only its own font copies and its result, so the pages and the
 * map stay with the callers of Find.
 */
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>

#include "engine/render/Texture.h"

namespace vmag {
namespace {

constexpr int kPageSide = 1280;
constexpr size_t kMaxPages = 5;
constexpr int kGutter = 1;

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    std::map<const FontFace*, std::unique_ptr<FontFace>> copies;
    for (const bool bold : {false, true}) {
        // The copy does the work on the other thread, but the key is the library's own face,
        // because Find looks glyphs up by that pointer.
        if (const FontFace* face = FontLibrary::Shared().Find(kDefaultFontFamily, bold)) copies[face] = face->Reopen();
    }
    m_warming = std::async(std::launch::async, [copies = std::move(copies)] {
        std::map<Key, Field> fields;
        for (const auto& [face, copy] : copies) {
            for (char32_t character = U'!'; copy && character <= U'~'; ++character) {
                const unsigned glyph = copy->GlyphOf(character);
                fields[{face, glyph}] = MakeField(*copy, glyph);
            }
        }
        return fields;
    });
}

GlyphAtlas::~GlyphAtlas() = default;

AtlasGlyph GlyphAtlas::Find(const FontFace& face, unsigned glyph) {
    const Key key{&face, glyph};
    auto known = m_glyphs.find(key);
    if (known == m_glyphs.end()) {
        AdoptWarmedFields();
        // Adopting may add this glyph or clear the map, so the earlier search result cannot be
        // used again.
        known = m_glyphs.find(key);
    }
    if (known != m_glyphs.end()) return known->second;

    // Store may turn the page and clear m_glyphs, so the entry is made only afterwards. Blank
    // glyphs are entered too, with no page, and are not rendered again.
    const AtlasGlyph stored = Store(MakeField(face, glyph));
    m_glyphs[key] = stored;
    return stored;
}

// FreeType derives a field from a rendered bitmap much faster than from the outline, and copes with overlaps that way.
GlyphAtlas::Field GlyphAtlas::MakeField(const FontFace& face, unsigned glyph) {
    const FT_GlyphSlot slot = face.Handle()->glyph;
    FT_Property_Set(slot->library, "bsdf", "spread", &kFieldSpread);
    // The size check stops blank glyphs such as a space before the second rendering, which turns
    // the grey bitmap into a distance field.
    const bool rendered = FT_Load_Glyph(face.Handle(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                          FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 &&
                          slot->bitmap.rows > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0;
    if (!rendered) return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    Field field{slot->bitmap_left, slot->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    for (int y = 0; y < field.height; ++y) {
        // Rows in the bitmap may be padded, so they are stepped by pitch and copied by width.
        const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
        field.pixels.insert(field.pixels.end(), row, row + field.width);
    }
    return field;
}

void GlyphAtlas::AdoptWarmedFields() {
    // A wait of zero seconds only asks whether the worker is done. After get() the future is no
    // longer valid, so the fields are taken over once.
    if (!m_warming.valid() || m_warming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    for (const auto& [key, field] : m_warming.get()) {
        if (m_glyphs.contains(key)) continue;
        const AtlasGlyph stored = Store(field);
        m_glyphs[key] = stored;
    }
}

AtlasGlyph GlyphAtlas::Store(const Field& field) {
    if (field.pixels.empty() || std::max(field.width, field.height) > kPageSide) return {};
    // With x at 1250, a field 40 wide would end at 1290, past 1280. If the shelf began at 0 and
    // its tallest field is 60, the next shelf starts at 61.
    if (m_cursor.x + field.width > kPageSide) {
        m_cursor = {0, m_cursor.y + m_shelfHeight + kGutter};
        m_shelfHeight = 0;
    }
    if (m_pagesInUse == 0 || m_cursor.y + field.height > kPageSide) TurnPage();

    Texture& page = *m_pages[m_pagesInUse - 1];
    page.Update(m_cursor.x, m_cursor.y, field.width, field.height, field.pixels);
    // Ems run upwards from the baseline while page rows run downwards, so uvMin takes the field's
    // bottom row. With left 2, top 50, width 40 and height 60, the glyph spans y from -10/64 to
    // 50/64.
    const AtlasGlyph glyph{
        .page = &page,
        .min = Vec2(field.left, field.top - field.height) / float{kFontEmPixels},
        .max = Vec2(field.left + field.width, field.top) / float{kFontEmPixels},
        .uvMin = Vec2(m_cursor.x, m_cursor.y + field.height) / float{kPageSide},
        .uvMax = Vec2(m_cursor.x + field.width, m_cursor.y) / float{kPageSide},
    };
    m_cursor.x += field.width + kGutter;
    m_shelfHeight = std::max(m_shelfHeight, field.height);
    return glyph;
}

// Pages are wiped and never freed, since the frame being painted may point at them.
void GlyphAtlas::TurnPage() {
    if (m_pagesInUse == kMaxPages) {
        m_glyphs.clear();
        m_pagesInUse = 0;
    }
    if (m_pagesInUse == m_pages.size()) {
        m_pages.push_back(std::make_unique<Texture>(kPageSide, kPageSide, PixelFormat::Gray));
    } else {
        // Wiping also clears the gutters, which Store does not write and which could still hold
        // old fields.
        m_pages[m_pagesInUse]->Update(std::vector<uint8_t>(kPageSide * kPageSide));
    }
    ++m_pagesInUse;
    m_cursor = {0, 0};
    m_shelfHeight = 0;
}

}  // namespace vmag
