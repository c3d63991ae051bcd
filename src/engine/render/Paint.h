#pragma once

#include <optional>

#include "engine/core/Color.h"

namespace vmag {

class Texture;

enum class BlendMode {
    Alpha,
    Additive,  // batches together with Alpha
    Opaque,    // ignores alpha; the cheapest way to cover the screen
};

// How a Gray texture is read as a signed distance field. The glyph's edge lies at 0.5 and values rise inwards; the
// widths here are in those same units. Edges are smoothed over one screen pixel at any scale.
struct GlyphStyle {
    float weight = 0;                // moves the edge outwards
    float outlineWidth = 0;          // outside the edge
    float softness = 0;              // extra blur of the outermost edge, for shadows and glows
    float slope = 0;                 // the field's change over one texel
    Color outlineColor{0, 0, 0, 1};  // its alpha is multiplied by the vertices'

    bool operator==(const GlyphStyle&) const = default;
};

// How triangles are filled. Consecutive triangles of equal paint take one draw call.
struct Paint {
    const Texture* texture = nullptr;  // null is plain white; it must live until the frame has been drawn
    BlendMode blend = BlendMode::Alpha;
    Color emission{0, 0, 0, 0};       // added to every covered pixel, scaled by its alpha
    std::optional<GlyphStyle> glyph;  // set to draw distance-field glyphs

    bool operator==(const Paint&) const = default;
};

}  // namespace vmag
