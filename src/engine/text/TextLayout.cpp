/*
 * Breaks shaped text into lines, places its glyphs and finds the caret in the result. For each
 * paragraph, Typesetter gathers the glyphs by character, seeks the end of a line in text order,
 * then sets that line's glyphs in display order, aligns them and stacks the line under the one
 * before. The caret functions need only the finished layout. X runs from the left of the box, and
 * y grows upwards from 0 at the top, so the lines lie at negative y.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/text/FontLibrary.h"
#include "engine/text/Unicode.h"

namespace vmag {
namespace {

// Limits for the size that a style asks for: with a component size of 40, from 2 to 800.
constexpr float kSmallestSize = 0.05f;  // times the component's
constexpr float kLargestSize = 20;
constexpr float kSpriteAdvance = 1.1f;  // ems

// Lets text fit a box that was measured from it.
constexpr float kWidthTolerance = 1.0001f;

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverStartsLine = U"、。，．！？：；）」』】ー,.!?:;)";
    constexpr std::u32string_view kNeverEndsLine = U"（「『【(";
    // Tested first, so that a run of spaces stays whole at the end of a line and the break comes
    // after its last one.
    if (IsBreakingSpace(after) || IsCombining(after)) return false;
    if (IsBreakingSpace(before)) return true;
    // Digits and most ASCII punctuation sort no higher than 9, so "10-20" stays together while
    // "well-known" may break after its hyphen.
    if (before == U'-') return after > U'9';
    // Ideographs need no space to break at, but closing marks stay with what precedes them and
    // opening ones with what follows.
    return (IsIdeographic(before) || IsIdeographic(after)) && kNeverStartsLine.find(after) == kNeverStartsLine.npos &&
           kNeverEndsLine.find(before) == kNeverEndsLine.npos;
}

class Typesetter {
public:
    Typesetter(const ShapedText& text, const TextLayoutOptions& options)
        : m_text(text), m_characters(text.styled.characters), m_options(options), m_clusters(m_characters.size()) {}

    TextLayout Run() {
        for (const ShapedParagraph& paragraph : m_text.paragraphs) SetParagraph(paragraph);
        // A closing line feed leaves a line for the caret, but adds no height.
        const std::vector<TextLine>& lines = m_layout.lines;
        // "a\n" has two lines and counts one. More than one line implies at least one character,
        // so back() is not reached on an empty text.
        const size_t counted = lines.size() - (lines.size() > 1 && m_characters.back() == U'\n');
        if (counted > 0) m_layout.size.y = -lines[counted - 1].bottom;
        // The layout is moved out, so a Typesetter runs only once.
        return std::move(m_layout);
    }

private:
    // The glyphs that start at one character. They are neighbours in their paragraph.
    struct Cluster {
        // Counts from the paragraph's first glyph, not the layout's.
        uint32_t firstGlyph = 0;
        uint32_t glyphCount = 0;
        float advance = 0;
    };

    // The room that a line's tags leave it.
    struct Column {
        float left = 0;
        float width = 0;
        // What margins and indent take from the width; SetLine adds it back when it measures the
        // text.
        float padding = 0;
    };

    const TextStyle& StyleAt(size_t character) const {
        // The empty paragraph of an empty text, or after a closing line feed, begins past the last
        // character and takes the base style.
        return character < m_characters.size() ? m_text.styled.StyleAt(character) : m_text.styled.styles.front();
    }

    float NominalSize(const TextStyle& style) const {
        const float base = m_options.size;
        return std::min(std::max(style.size.Resolve(base, base), base * kSmallestSize), base * kLargestSize);
    }

    // Used both to break lines and to set them, so that the two agree on widths. Here pen.y is
    // relative to the baseline; Stack adds the baseline later.
    PlacedGlyph Measure(const ShapedGlyph& glyph) const {
        const TextStyle& style = StyleAt(glyph.character);
        const float size = NominalSize(style) * style.scale;
        PlacedGlyph placed{.shape = glyph, .advance = glyph.advance * size, .size = size};
        placed.pen.y = style.rise.Resolve(NominalSize(style), size);
        // An inline object takes its width from its style instead of the font: its gap if it has
        // one, otherwise nothing without a sprite and 1.1 em with one.
        if (m_characters[glyph.character] == kInlineObject) {
            placed.advance = style.gap              ? style.gap->Resolve(size, m_options.width)
                             : style.sprite.empty() ? 0
                                                    : kSpriteAdvance * size;
        } else if (glyph.advance != 0) {
            // Centres the glyph in a cell of fixed width: an advance of 12 in a cell of 20 gets 4
            // on either side. Glyphs without an advance, such as accents, skip this and the
            // spacing, so they stay on their letter.
            if (style.monospace) placed.inset = (style.monospace->Resolve(size, size) - placed.advance) / 2;
            placed.advance += 2 * placed.inset + style.spacing.Resolve(size, size) + m_options.letterSpacing * size;
        }
        return placed;
    }

    Column ColumnOf(const TextStyle& style) const {
        const float size = NominalSize(style);
        const float box = m_options.width;
        const float margin = std::max(style.margin.Resolve(size, box), 0.0f);
        const float indent = std::max(style.indent.Resolve(size, box), 0.0f);
        const float outer = style.width ? std::min(style.width->Resolve(size, box), box) : box;
        const float padding = 2 * margin + indent;
        // In a box of 300, a margin of 10 and an indent of 20 leave a width of 260 that starts at
        // 30. Right to left it starts at 10, as the indent moves to the right side.
        return {m_text.rightToLeft ? box - outer + margin : margin + indent, outer - padding, padding};
    }

    void SetParagraph(const ShapedParagraph& paragraph) {
        for (uint32_t i = 0; i < paragraph.glyphs.size(); ++i) {
            Cluster& cluster = m_clusters[paragraph.glyphs[i].character];
            // Glyphs of one character are neighbours, so the first index and a count describe them
            // all.
            if (cluster.glyphCount++ == 0) cluster.firstGlyph = i;
            cluster.advance += Measure(paragraph.glyphs[i]).advance;
        }
        uint32_t begin = paragraph.begin;
        // Runs at least once, so that an empty paragraph still gets a line.
        do {
            // The first character decides for the whole line, so a margin or width that changes
            // within it takes effect on the next.
            const Column column = ColumnOf(StyleAt(begin));
            const uint32_t end = m_options.wrap ? FindLineEnd(begin, paragraph.end, column.width) : paragraph.end;
            SetLine(paragraph, begin, end, column);
            begin = end;
        } while (begin < paragraph.end);
    }

    // The pen position after a character, for one that a `pos` tag stands for too.
    float Advance(float pen, uint32_t character, float advance) const {
        const TextStyle& style = StyleAt(character);
        return style.position ? style.position->Resolve(NominalSize(style), m_options.width) : pen + advance;
    }

    uint32_t FindLineEnd(uint32_t begin, uint32_t end, float width) {
        uint32_t lastBreak = begin;
        float pen = 0;
        for (uint32_t i = begin; i < end; ++i) {
            // A character without glyphs of its own was joined to an earlier one, and no line may
            // be cut there.
            if (m_clusters[i].glyphCount == 0) continue;
            // A break is barred only when both sides are marked noBreak, so the edges of such a
            // stretch remain open.
            if (i > begin && MayBreakBetween(m_characters[i - 1], m_characters[i]) &&
                !(StyleAt(i - 1).noBreak && StyleAt(i).noBreak)) {
                lastBreak = i;
            }
            pen = Advance(pen, i, m_clusters[i].advance);
            // The first character stays even when it is too wide, or the caller would never
            // advance. Spaces may hang over the edge.
            if (i == begin || IsBreakingSpace(m_characters[i]) || pen <= width * kWidthTolerance) continue;
            // With characters 10 wide and a width of 35, "ab cd" passes the edge at c, and the
            // line ends after the space.
            if (lastBreak > begin) return lastBreak;
            // No break was found, so the word is cut before this character. ShrinkToFit takes the
            // flag as a sign that the size is too large.
            m_layout.splitsWord = true;
            return i;
        }
        return end;
    }

    void SetLine(const ShapedParagraph& paragraph, uint32_t begin, uint32_t end, const Column& column) {
        const bool wrapped = end < paragraph.end;
        // Spaces where a line wraps get no glyphs and so don't disturb alignment, but they still
        // belong to the line's range. A paragraph's last line keeps its own.
        uint32_t visibleEnd = end;
        while (wrapped && visibleEnd > begin && IsBreakingSpace(m_characters[visibleEnd - 1])) --visibleEnd;

        TextLine line{.begin = begin, .end = end, .firstGlyph = static_cast<uint32_t>(m_layout.glyphs.size())};
        for (const uint32_t glyph : GlyphsInDisplayOrder(begin, visibleEnd)) {
            PlacedGlyph placed = Measure(paragraph.glyphs[glyph]);
            placed.pen.x = line.right;
            // While glyphs are being set, line.right serves as the pen.
            line.right = Advance(line.right, placed.shape.character, placed.advance);
            m_layout.glyphs.push_back(placed);
        }
        line.endGlyph = static_cast<uint32_t>(m_layout.glyphs.size());
        // Taken before alignment, so it tells the room the text needs and not where it lies in the
        // box.
        m_layout.size.x = std::max(m_layout.size.x, line.right + column.padding);

        // The span is made after the last push_back, which could move the glyphs in memory.
        const std::span glyphs = std::span(m_layout.glyphs).subspan(line.firstGlyph);
        Align(line, glyphs, column, wrapped);
        Stack(line, glyphs);
        // Added last, because Stack takes the back of the list for the line above.
        m_layout.lines.push_back(line);
    }

    // Within one line, glyphs keep the order that they have in the whole paragraph.
    std::vector<uint32_t> GlyphsInDisplayOrder(uint32_t begin, uint32_t end) const {
        std::vector<uint32_t> order;
        for (uint32_t i = begin; i < end; ++i) {
            for (uint32_t n = 0; n < m_clusters[i].glyphCount; ++n) order.push_back(m_clusters[i].firstGlyph + n);
        }
        // If characters 0, 1, 2 of a right-to-left word have glyphs 2, 1, 0, a line with the first
        // two collects 2, 1 and sets 1, 2.
        std::ranges::sort(order);
        return order;
    }

    void Align(TextLine& line, std::span<PlacedGlyph> glyphs, const Column& column, bool wrapped) const {
        const auto isSpace = [&](const PlacedGlyph& glyph) { return m_characters[glyph.shape.character] == U' '; };
        const float slack = column.width - line.right;
        const auto spaces = static_cast<float>(std::ranges::count_if(glyphs, isSpace));
        TextAlign align = StyleAt(line.begin).align.value_or(m_options.align);
        // A paragraph's last line is not stretched, nor is a line without spaces, for which the
        // share below would divide by zero.
        if (align == TextAlign::Justified && (!wrapped || spaces == 0)) {
            align = m_text.rightToLeft ? TextAlign::Right : TextAlign::Left;
        }
        line.left = column.left + (align == TextAlign::Center ? slack / 2 : align == TextAlign::Right ? slack : 0);
        float shift = line.left;
        for (PlacedGlyph& glyph : glyphs) {
            glyph.pen.x += shift;
            if (align != TextAlign::Justified || !isSpace(glyph)) continue;
            // Each space takes an equal share and pushes on all that follows: a slack of 30 over
            // three spaces moves the glyphs after the last one by 30.
            glyph.advance += slack / spaces;
            shift += slack / spaces;
        }
        // The shift includes line.left, so this turns the width into a position in the box.
        line.right += shift;
    }

    // Puts the line under the one before it.
    void Stack(TextLine& line, std::span<PlacedGlyph> glyphs) const {
        const TextStyle& style = StyleAt(line.begin);
        // Starting from the component's own face gives a line without glyphs its height.
        float ascent = m_text.face->Ascent() * NominalSize(style);
        float descent = m_text.face->Descent() * NominalSize(style);
        for (const PlacedGlyph& glyph : glyphs) {
            // Here pen.y is still the rise alone, so raised glyphs make the line taller and
            // lowered ones deeper.
            ascent = std::max(ascent, glyph.shape.face->Ascent() * glyph.size + glyph.pen.y);
            descent = std::max(descent, glyph.shape.face->Descent() * glyph.size - glyph.pen.y);
        }
        line.baseline = -ascent;
        if (!m_layout.lines.empty()) {
            const TextLine& above = m_layout.lines.back();
            // The descent of the line above plus this ascent: 8 and 32 at a spacing of 1.5 put the
            // baselines 60 apart.
            const float natural = (above.baseline - above.bottom + ascent) * m_options.lineSpacing;
            const float step = style.lineHeight ? style.lineHeight->Resolve(NominalSize(style), natural) : natural;
            // A negative step counts as 0, so a baseline never lies above the one before it.
            line.baseline = above.baseline - std::max(step, 0.0f);
        }
        line.top = line.baseline + ascent;
        line.bottom = line.baseline - descent;
        for (PlacedGlyph& glyph : glyphs) glyph.pen.y += line.baseline;
    }

    // These refer to the caller's objects, which must outlive the Typesetter.
    const ShapedText& m_text;
    const std::u32string& m_characters;
    const TextLayoutOptions& m_options;
    std::vector<Cluster> m_clusters;  // by character
    TextLayout m_layout;
};

// Whether a glyph lies in a right-to-left run, judged by its nearest neighbour in the text.
bool RunsBackwards(std::span<const PlacedGlyph> glyphs, size_t index) {
    const uint32_t character = glyphs[index].shape.character;
    // Where characters 5, 4, 3 stand from left to right, the glyph of 4 has 5 before it. A glyph
    // without such a neighbour counts as left to right.
    return (index > 0 && glyphs[index - 1].shape.character == character + 1) ||
           (index + 1 < glyphs.size() && glyphs[index + 1].shape.character + 1 == character);
}

float CaretX(const TextLayout& layout, const TextLine& line, uint32_t character) {
    const std::span glyphs = std::span(layout.glyphs).subspan(line.firstGlyph, line.endGlyph - line.firstGlyph);
    const PlacedGlyph* nearest = nullptr;
    for (const PlacedGlyph& glyph : glyphs) {
        const uint32_t start = glyph.shape.character;
        // Takes the last glyph that starts at or before the character. Those without an advance,
        // such as accents, are passed over in favour of their letter.
        if (glyph.advance != 0 && start <= character && (!nearest || start > nearest->shape.character))
            nearest = &glyph;
    }
    if (!nearest) return line.left;
    const bool after = nearest->shape.character < character;
    // For a glyph at 30 with an advance of 10, the caret before it is at 30 and after it at 40; in
    // a right-to-left run the two are swapped.
    return nearest->pen.x + (after != RunsBackwards(glyphs, nearest - glyphs.data()) ? nearest->advance : 0);
}

}  // namespace

TextLayout LayOutText(const ShapedText& text, const TextLayoutOptions& options) {
    return Typesetter(text, options).Run();
}

Rect CaretRect(const TextLayout& layout, uint32_t character) {
    if (layout.lines.empty()) return {};
    // A position where one line ends and the next begins belongs to the next. The first line
    // begins at 0, so there is always one to step back to.
    const TextLine& line = *std::prev(std::ranges::upper_bound(layout.lines, character, {}, &TextLine::begin));
    return {CaretX(layout, line, character), line.bottom, 0, line.top - line.bottom};
}

uint32_t CaretNearest(const TextLayout& layout, Vec2 point) {
    if (layout.lines.empty()) return 0;
    // The search stops short of the last line, which so also serves points below the text; points
    // above it get the first.
    const TextLine& line = *std::find_if(layout.lines.begin(), std::prev(layout.lines.end()),
                                         [&](const TextLine& candidate) { return point.y >= candidate.bottom; });
    const auto distance = [&](uint32_t character) { return std::abs(CaretX(layout, line, character) - point.x); };
    uint32_t nearest = line.begin;
    for (uint32_t character = line.begin + 1; character <= line.end; ++character) {
        // On a tie the earlier position stays. When "ab " wraps, 2 and 3 have the same x because
        // the space has no glyph, and 2 is the one that still belongs to this line.
        if (distance(character) < distance(nearest)) nearest = character;
    }
    return nearest;
}

}  // namespace vmag
