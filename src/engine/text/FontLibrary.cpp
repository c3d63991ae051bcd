/*
 * Finds fonts through fontconfig and opens them through FreeType. Find answers for a family and
 * weight, FindFallback for a single character, and both end in Load, which tries each file once
 * and keeps the result, so the pointers they return stay valid as long as the library does.
 * m_choices remembers the answers of Find, and m_fallbacks holds one sorted font list per weight.
 * A family that is missing or does not open ends at the first fallback font that draws "a".
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <strings.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <span>

#include "engine/core/Log.h"

namespace vmag {
namespace {

constexpr const char* kFallbackFamilies[] = {"Noto Sans",         "Noto Sans Arabic",    "Noto Sans Hebrew",
                                             "Noto Sans CJK SC",  "Droid Sans Fallback", "Noto Sans Symbols",
                                             "Noto Sans Symbols2"};

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Families count in the order they are added. The two substitutions come last because they work on
// what the pattern already asks for: the first applies the configured rules, the second fills in
// what is still unset. Fontconfig expects both before a match or a sort.
Pattern MakePattern(FcConfig* config, std::span<const char* const> families, bool bold) {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    for (const char* family : families) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    }
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::string ReadText(const FcPattern* font, const char* property) {
    FcChar8* text = nullptr;
    return FcPatternGetString(font, property, 0, &text) == FcResultMatch ? reinterpret_cast<const char*>(text) : "";
}

int ReadIndex(const FcPattern* font) {
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return index;
}

// Both flags start as false, so a font that does not state an outline is refused, while one that
// says nothing of colour passes. The character set belongs to the pattern and must not be freed
// here.
bool Draws(const FcPattern* font, char32_t character) {
    FcCharSet* characters = nullptr;
    FcBool outline = FcFalse;
    FcBool colored = FcFalse;
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    FcPatternGetBool(font, FC_COLOR, 0, &colored);
    return outline && !colored && FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, character);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index) {
    std::unique_ptr<FontFace> font(new FontFace);
    font->m_path = path;
    font->m_index = index;
    // The first failure ends the chain, and the destructor then releases whatever had been opened.
    // A width of 0 means the same as the height.
    const bool usable = FT_Init_FreeType(&font->m_library) == 0 &&
                        FT_New_Face(font->m_library, path.c_str(), index, &font->m_face) == 0 &&
                        FT_IS_SCALABLE(font->m_face) && FT_Set_Pixel_Sizes(font->m_face, 0, kFontEmPixels) == 0;
    return usable ? std::move(font) : nullptr;
}

FontFace::~FontFace() {
    // This closes m_face as well, since a FreeType instance owns its faces.
    FT_Done_FreeType(m_library);
}

unsigned FontFace::GlyphOf(char32_t character) const {
    return FT_Get_Char_Index(m_face, character);
}

float FontFace::Ascent() const {
    return static_cast<float>(m_face->ascender) / m_face->units_per_EM;
}

float FontFace::Descent() const {
    // FreeType counts the descender as negative below the baseline, so -250 of 1000 units becomes
    // 0.25.
    return static_cast<float>(-m_face->descender) / m_face->units_per_EM;
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : m_config(FcInitLoadConfigAndFonts()) {
    if (const FcFontSet* fonts = FcConfigGetFonts(m_config, FcSetSystem)) {
        for (const FcPattern* font : std::span(fonts->fonts, fonts->nfont)) {
            m_families.push_back(ReadText(font, FC_FAMILY));
        }
    }
}

FontLibrary::~FontLibrary() {
    for (FcFontSet* fonts : m_fallbacks) {
        if (fonts) FcFontSetDestroy(fonts);
    }
    if (m_config) FcConfigDestroy(m_config);
}

bool FontLibrary::HasFamily(const std::string& family) {
    return std::ranges::any_of(m_families, [&](const std::string& known) {
        return known.size() == family.size() && strcasecmp(known.c_str(), family.c_str()) == 0;
    });
}

const FontFace* FontLibrary::Find(const std::string& family, bool bold) {
    // The key is the family exactly as spelled, plus the weight. `face` refers into the map, so
    // the assignments below fill the cache, and a null answer is remembered too.
    const auto [choice, isNew] = m_choices.try_emplace({family, bold});
    const FontFace*& face = choice->second;
    if (!isNew) return face;

    // Fontconfig offers its nearest font even for a family it does not know, so the name has to be
    // checked before the match.
    if (HasFamily(family)) {
        const char* const families[] = {family.c_str()};
        FcResult result;
        const Pattern match(FcFontMatch(m_config, MakePattern(m_config, families, bold).get(), &result),
                            FcPatternDestroy);
        if (match) face = Load({ReadText(match.get(), FC_FILE), ReadIndex(match.get())});
    } else if (std::ranges::find(m_reportedFamilies, family) == m_reportedFamilies.end()) {
        m_reportedFamilies.push_back(family);
        Log::Error("The font \"{}\" is not installed", family);
    }
    if (!face) face = FindFallback(U'a', bold);
    return face;
}

const FontFace* FontLibrary::FindFallback(char32_t character, bool bold) {
    FcFontSet*& fonts = m_fallbacks[bold];
    if (!fonts) {
        FcResult result;
        // FcFalse keeps fonts that add no new characters to those before them. They are needed
        // when Draws or Load turns down an earlier font.
        fonts = FcFontSort(m_config, MakePattern(m_config, kFallbackFamilies, bold).get(), FcFalse, nullptr, &result);
        if (!fonts) return nullptr;
    }
    for (const FcPattern* font : std::span(fonts->fonts, fonts->nfont)) {
        if (!Draws(font, character)) continue;
        if (const FontFace* face = Load({ReadText(font, FC_FILE), ReadIndex(font)})) return face;
    }
    return nullptr;
}

const FontFace* FontLibrary::Load(const Location& location) {
    const auto [file, isNew] = m_files.try_emplace(location);
    // A file that fails stays in the map as null, so it is neither opened nor reported again.
    if (isNew) {
        file->second = FontFace::Open(location.path, location.index);
        if (!file->second) Log::Error("The font file {} cannot be read", location.path);
    }
    return file->second.get();
}

}  // namespace vmag
