#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/ShapedText.h"

namespace vmag {

struct TextLayoutOptions {
    float size = 36;  // of one em
    float width = 0;  // of the box that lines align and wrap in
    bool wrap = false;
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1;    // times the font's own
    float letterSpacing = 0;  // ems

    bool operator==(const TextLayoutOptions&) const = default;
};

struct PlacedGlyph {
    ShapedGlyph shape;
    Vec2 pen{0};  // the left end of its stretch of the baseline
    float advance = 0;
    float size = 0;
    float inset = 0;  // centres it in a monospaced cell
};

struct TextLine {
    uint32_t begin = 0;  // characters
    uint32_t end = 0;
    uint32_t firstGlyph = 0;
    uint32_t endGlyph = 0;
    float left = 0;
    float right = 0;
    float top = 0;
    float baseline = 0;
    float bottom = 0;
};

// Text broken into lines. The origin is the box's upper left corner and y points up, so lines lie below zero.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size{0};
    bool splitsWord = false;  // a word was wider than the box
};

TextLayout LayOutText(const ShapedText& text, const TextLayoutOptions& options);

// Where a caret stands before a character: a rectangle of no width, as high as the line.
Rect CaretRect(const TextLayout& layout, uint32_t character);

// The caret position nearest to a point.
uint32_t CaretNearest(const TextLayout& layout, Vec2 point);

}  // namespace vmag
