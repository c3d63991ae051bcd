/*
 * Turns styled text into glyphs with the raqm library. A face is first chosen for each character
 * of the whole text; then the text is cut at line feeds and each piece is shaped on its own. The
 * glyphs come out in display order, measured in ems and marked with the index of their character,
 * by which layout finds their style and cuts lines. A family that yields no face ends the work
 * early, with no paragraphs.
 */
#include "engine/text/ShapedText.h"

#include <raqm.h>

#include <algorithm>
#include <memory>
#include <span>

#include "engine/text/FontLibrary.h"
#include "engine/text/Unicode.h"

namespace vmag {
namespace {

// The shaper counts in 64ths of a pixel at kFontEmPixels pixels to the em, so an advance of 32 *
// kFontEmPixels units becomes 0.5 em.
constexpr float kEmsPerShaperUnit = 1.0f / (64 * kFontEmPixels);

// Shaping time grows with the square of a paragraph's runs, so an absurdly long one is cut into several.
constexpr size_t kMaxParagraphLength = 4096;

std::vector<const FontFace*> ChooseFaces(const StyledText& text, const std::string& family) {
    FontLibrary& fonts = FontLibrary::Shared();
    std::vector<const FontFace*> faces(text.characters.size());
    const FontFace* styleFace = nullptr;
    for (size_t i = 0; i < faces.size(); ++i) {
        const char32_t character = text.characters[i];
        const TextStyle& style = text.StyleAt(i);
        // The font is looked up only where the style index changes, so a run of one style costs
        // one lookup.
        if (i == 0 || text.styleIndices[i] != text.styleIndices[i - 1]) {
            styleFace = fonts.Find(style.font.empty() ? family : style.font, style.bold);
        }
        faces[i] = styleFace;
        // An accent stays in the face of the letter before it, even a fallback face, because the
        // shaper can't join glyphs of two faces.
        if (i > 0 && IsCombining(character) && faces[i - 1]->GlyphOf(character)) {
            faces[i] = faces[i - 1];
        } else if (character != U'\n' && character != kInlineObject && !styleFace->GlyphOf(character)) {
            // Without a fallback the style's own face stays, so that no entry is left empty.
            if (const FontFace* fallback = fonts.FindFallback(character, style.bold)) faces[i] = fallback;
        }
    }
    return faces;
}

// For each character that the shaper is given: its face, and its index in the text.
struct ShaperInput {
    std::vector<uint32_t> characters;
    std::vector<const FontFace*> faces;
    // Indices count from the start of the whole text. An inserted non-joiner repeats the index of
    // its f, and Shape knows it by that.
    std::vector<uint32_t> sources;
};

// Latin ligatures would swallow the caret, and a change of style, between their letters, so a non-joiner keeps those
// apart. Turning the font feature off instead leaks memory with every text in raqm 0.7.
ShaperInput InputFor(const ShapedParagraph& paragraph, const ShapedText& text, std::span<const FontFace* const> faces) {
    constexpr uint32_t kNonJoiner = 0x200C;
    const auto& characters = text.styled.characters;
    ShaperInput input;
    for (uint32_t i = paragraph.begin; i < paragraph.end; ++i) {
        const auto add = [&](uint32_t character) {
            input.characters.push_back(character);
            input.faces.push_back(faces[i]);
            input.sources.push_back(i);
        };
        add(characters[i]);
        // "office" gets a non-joiner after each f, which gives the sources 0, 1, 1, 2, 2, 3, 4, 5.
        const bool joins = characters[i] == U'f' && i + 1 < paragraph.end &&
                           std::u32string_view(U"fijlt").find(characters[i + 1]) != std::u32string_view::npos;
        if (joins) add(kNonJoiner);
    }
    return input;
}

void Shape(ShapedParagraph& paragraph, const ShapedText& text, std::span<const FontFace* const> allFaces) {
    const auto [characters, faces, sources] = InputFor(paragraph, text, allFaces);
    const size_t length = characters.size();
    if (length == 0) return;

    const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), raqm_destroy);
    raqm_set_text(shaper.get(), characters.data(), length);
    raqm_set_par_direction(shaper.get(), text.rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_DEFAULT);
    // Hinting would fit the advances to the pixels of one size, but these are scaled to every
    // size.
    raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);
    for (size_t i = 0; i < length; ++i) raqm_set_freetype_face_range(shaper.get(), faces[i]->Handle(), i, 1);
    // On failure the paragraph keeps its range but has no glyphs.
    if (!raqm_layout(shaper.get())) return;

    size_t count = 0;
    const raqm_glyph_t* glyphs = raqm_get_glyphs(shaper.get(), &count);
    for (const raqm_glyph_t& glyph : std::span(glyphs, count)) {
        // The shaper returns a raw font handle, so its FontFace is searched for from the glyph's
        // cluster on. A cluster is an index into the shaper's input, which `sources` maps back to
        // the text.
        const auto face = std::find_if(faces.begin() + glyph.cluster, faces.end(),
                                       [&](const FontFace* font) { return font->Handle() == glyph.ftface; });
        const bool inserted = glyph.cluster > 0 && sources[glyph.cluster] == sources[glyph.cluster - 1];
        if (face == faces.end() || inserted) continue;
        paragraph.glyphs.push_back({*face, glyph.index, sources[glyph.cluster],
                                    static_cast<float>(glyph.x_advance) * kEmsPerShaperUnit,
                                    Vec2(glyph.x_offset, glyph.y_offset) * kEmsPerShaperUnit});
    }
}

}  // namespace

ShapedText ShapeText(StyledText text, const std::string& family, bool rightToLeft) {
    ShapedText shaped{.styled = std::move(text), .rightToLeft = rightToLeft};
    shaped.face = FontLibrary::Shared().Find(family, shaped.styled.styles.front().bold);
    if (!shaped.face) return shaped;

    const std::vector<const FontFace*> faces = ChooseFaces(shaped.styled, family);
    const std::u32string& characters = shaped.styled.characters;
    // The <= gives empty text one empty paragraph, and text after a closing line feed another:
    // "a\n" yields 0 to 1 and 2 to 2.
    for (size_t begin = 0; begin <= characters.size();) {
        const size_t lineFeed = std::min(characters.find(U'\n', begin), characters.size());
        const size_t end = std::min(lineFeed, begin + kMaxParagraphLength);
        shaped.paragraphs.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end)});
        Shape(shaped.paragraphs.back(), shaped, faces);
        // Only a line feed is skipped. A cut paragraph goes on at the cut itself: 10000 characters
        // without a line feed become 0 to 4096, 4096 to 8192 and 8192 to 10000.
        begin = end == lineFeed ? end + 1 : end;
    }
    return shaped;
}

}  // namespace vmag
