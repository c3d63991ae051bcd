#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Markup.h"

namespace vmag {

class FontFace;

// Distances are in ems, so one shaping serves every size.
struct ShapedGlyph {
    const FontFace* face = nullptr;
    unsigned index = 0;
    uint32_t character = 0;  // the first of the characters it stands for
    float advance = 0;
    Vec2 offset{0};
};

// The characters between two line feeds, and their glyphs from left to right.
struct ShapedParagraph {
    uint32_t begin = 0;
    uint32_t end = 0;
    std::vector<ShapedGlyph> glyphs;
};

// Styled text turned into glyphs: joined, kerned, ordered for display and given fallback fonts.
struct ShapedText {
    StyledText styled;
    std::vector<ShapedParagraph> paragraphs;
    const FontFace* face = nullptr;  // the component's own; none on a system without fonts
    bool rightToLeft = false;
};

ShapedText ShapeText(StyledText text, const std::string& family, bool rightToLeft);

}  // namespace vmag
