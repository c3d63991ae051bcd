/*
 * Draws laid-out text in layers, each a pass over all visible lines: marks, shadow, outline,
 * letters, then rules and sprites. PaintText clamps the effects, builds one short-lived
 * TextPainter and calls its passes in that back-to-front order. Each pass visits glyphs through
 * ForEachGlyph, which pairs a glyph with the style of its character and with its line. The painter
 * object keeps references to the text and layout and pointers to lines, so both must stay
 * unchanged while it lives.
 */
#include "engine/text/TextPainter.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextEffects.h"
#include "engine/text/TextLayout.h"

namespace vmag {
namespace {

constexpr float kFieldSlope = 0.5f / kFieldSpread;
// Turns a length in ems into units of the distance field, in which edge weight and softness are
// given.
constexpr float kFieldUnitsPerEm = kFieldSlope * kFontEmPixels;
// The furthest, in ems, that outline and blur together may extend from a letter's edge.
constexpr float kMaxReach = 0.17f;

// All in ems.
constexpr float kItalicSlant = 0.2f;
constexpr float kRuleThickness = 0.06f;
constexpr float kUnderlineRise = -0.16f;
constexpr float kStrikethroughRise = 0.24f;
constexpr float kSpriteRise = -0.16f;

class TextPainter {
public:
    TextPainter(Painter& painter, const ShapedText& text, const TextLayout& layout, Vec2 origin, Color color)
        : m_painter(painter), m_text(text), m_layout(layout), m_origin(origin), m_color(color) {
        for (const TextLine& line : layout.lines) {
            const float height = line.top - line.bottom;
            const Rect reach{origin.x + line.left - height, origin.y + line.bottom - height,
                             line.right - line.left + 2 * height, 3 * height};
            if (painter.IsVisible(reach)) m_lines.push_back(&line);
        }
    }

    void PaintMarks() {
        ForEachGlyph([&](const PlacedGlyph& glyph, const TextStyle& style, const TextLine& line) {
            if (!style.mark) return;
            // Spans the line's full height rather than the glyph's, so marks on letters of
            // different sizes form an even band.
            const Rect rect{m_origin.x + glyph.pen.x, m_origin.y + line.bottom, glyph.advance, line.top - line.bottom};
            m_painter.DrawRect({}, rect, Faded(*style.mark, m_color.a));
        });
    }

    // A layer of its own keeps the outline or shadow of one letter from covering its neighbour.
    void PaintSilhouette(Color color, float reach, float blur, Vec2 offset) {
        const GlyphStyle edge{
            .weight = reach * kFieldUnitsPerEm, .softness = blur * kFieldUnitsPerEm, .slope = kFieldSlope};
        ForEachGlyph([&](const PlacedGlyph& glyph, const TextStyle& style, const TextLine&) {
            // The edge takes its alpha from the letter, so a faded letter has an equally faded
            // outline and shadow.
            PaintGlyph(glyph, style, edge, Faded(color, ColorOf(style).a), offset);
        });
    }

    void PaintLetters() {
        ForEachGlyph([&](const PlacedGlyph& glyph, const TextStyle& style, const TextLine&) {
            PaintGlyph(glyph, style, {.slope = kFieldSlope}, ColorOf(style), Vec2(0));
        });
    }

    void PaintRulesAndSprites() {
        ForEachGlyph([&](const PlacedGlyph& glyph, const TextStyle& style, const TextLine&) {
            if (style.underline) PaintRule(glyph, kUnderlineRise, ColorOf(style));
            if (style.strikethrough) PaintRule(glyph, kStrikethroughRise, ColorOf(style));
            if (!style.sprite.empty()) PaintSprite(glyph, style);
        });
    }

private:
    static Color Faded(Color color, float alpha) { return color.WithAlpha(color.a * alpha); }

    Color ColorOf(const TextStyle& style) const {
        // The text's alpha counts once either way: a style's own colour is multiplied by it, while
        // m_color already holds it. With a text alpha of 0.5, an opaque style colour and a style
        // alpha of 0.5, the result is 0.25.
        return Faded(style.color ? Faded(*style.color, m_color.a) : m_color, style.alpha);
    }

    template <class Visit>
    void ForEachGlyph(Visit visit) const {
        for (const TextLine* line : m_lines) {
            for (uint32_t i = line->firstGlyph; i < line->endGlyph; ++i) {
                const PlacedGlyph& glyph = m_layout.glyphs[i];
                visit(glyph, m_text.styled.StyleAt(glyph.shape.character), *line);
            }
        }
    }

    void PaintGlyph(const PlacedGlyph& glyph, const TextStyle& style, const GlyphStyle& edge, Color color,
                    Vec2 offset) {
        // An inline object holds the place of a sprite, which PaintSprite draws in a later pass.
        if (m_text.styled.characters[glyph.shape.character] == kInlineObject) return;
        const AtlasGlyph field = GlyphAtlas::Shared().Find(*glyph.shape.face, glyph.shape.index);
        if (!field.page) return;

        // The shaping offset and the shadow's offset are both in ems, so they grow with the
        // glyph's size; the pen and inset are already in layout units.
        const Vec2 pen = m_origin + glyph.pen + Vec2(glyph.inset, 0) + (glyph.shape.offset + offset) * glyph.size;
        const auto corner = [&](Vec2 side) {
            Vec2 point = glm::mix(field.min, field.max, side);
            // Shears about the baseline: a point 0.7 em above it moves 0.14 em to the right, one
            // below it moves left, and the baseline stays put.
            if (style.italic) point.x += point.y * kItalicSlant;
            return Vertex{Vec3(pen + point * glyph.size, 0), glm::mix(field.uvMin, field.uvMax, side), color};
        };
        const Vertex quad[] = {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
        m_painter.DrawQuads({.texture = field.page, .glyph = edge}, quad);
    }

    // The rise is that of the rule's lower edge. At size 50 an underline starts 8 units below the
    // baseline and is 3 thick. It covers the whole advance, without the inset, so the rules of
    // neighbouring glyphs meet.
    void PaintRule(const PlacedGlyph& glyph, float rise, Color color) {
        const Vec2 pen = m_origin + glyph.pen;
        m_painter.DrawRect({}, {pen.x, pen.y + rise * glyph.size, glyph.advance, kRuleThickness * glyph.size}, color);
    }

    void PaintSprite(const PlacedGlyph& glyph, const TextStyle& style) {
        const Sprite* sprite = Sprite::Find(style.sprite);
        if (!sprite) return;
        // The longer side becomes one em and the other keeps the proportion: 64 by 32 pixels at
        // size 36 gives 36 by 18.
        const Vec2 size = sprite->pixelSize * (glyph.size / std::max(sprite->pixelSize.x, sprite->pixelSize.y));
        const Vec2 center = m_origin + glyph.pen + Vec2(glyph.advance / 2, (kSpriteRise + 0.5f) * glyph.size);
        const Vec2 min = center - size / 2.0f;
        // White keeps the sprite's own colours; only the alpha of the text reaches it.
        m_painter.DrawSprite(*sprite, {min.x, min.y, size.x, size.y}, {1, 1, 1, ColorOf(style).a});
    }

    Painter& m_painter;
    const ShapedText& m_text;
    const TextLayout& m_layout;
    Vec2 m_origin;
    Color m_color;
    std::vector<const TextLine*> m_lines;  // those that can be seen
};

}  // namespace

void PaintText(Painter& painter, const ShapedText& text, const TextLayout& layout, Vec2 origin, Color color,
               const TextEffects& effects) {
    const float outline = std::clamp(effects.outline, 0.0f, kMaxReach);
    // Blur gets what the outline leaves of the reach: an outline of 0.1 limits it to 0.07.
    const float blur = std::clamp(effects.shadowBlur, 0.0f, kMaxReach - outline);

    TextPainter layers(painter, text, layout, origin, color);
    layers.PaintMarks();
    // The shadow is as wide as the outlined letter. With neither offset nor blur it would lie
    // hidden behind the text, so its pass is skipped.
    if (effects.shadow != Vec2(0) || blur > 0)
        layers.PaintSilhouette(effects.shadowColor, outline, blur, effects.shadow);
    if (outline > 0) layers.PaintSilhouette(effects.outlineColor, outline, 0, Vec2(0));
    layers.PaintLetters();
    layers.PaintRulesAndSprites();
}

}  // namespace vmag
