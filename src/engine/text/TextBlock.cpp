/*
 * Measures, places and paints a text from cached results. CurrentCache compares the fields that
 * shaping depends on with those of the last shaping and, when they differ, parses and shapes anew,
 * which also drops the layouts made from the old glyphs. Within the cache, width, height and
 * layout are kept apart, so measuring a text doesn't push out the layout that is painted. Lines
 * are measured downwards from an upper left origin, with y growing upwards.
 */
#include "engine/text/TextBlock.h"

#include <tuple>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"
#include "engine/text/Unicode.h"

namespace vmag {
namespace {

// Seven halvings narrow the range to 1/128 of itself: between sizes 10 and 36, to about 0.2.
constexpr int kShrinkSteps = 7;

// A result, kept for as long as what it was made from stays the same.
template <class Result, class... Inputs>
class Memo {
public:
    // `make` may depend only on the inputs and on the shaping, whose change discards the whole
    // memo. The returned reference holds the result in place, so a call with other inputs
    // overwrites what it refers to.
    template <class Make>
    const Result& Get(const Inputs&... inputs, Make make) {
        if (!m_inputs || *m_inputs != std::tie(inputs...)) {
            m_result = make();
            m_inputs.emplace(inputs...);
        }
        return m_result;
    }

private:
    std::optional<std::tuple<Inputs...>> m_inputs;
    Result m_result{};
};

// All the fields that shaping depends on.
auto ShapingInputs(const TextBlock& block) {
    // These are references, copied when they are stored in Cache::shapingInputs, whose types must
    // follow the same order. Size, wrapping and alignment are left out because they matter only to
    // layout.
    return std::tie(block.text, block.font, block.bold, block.italic, block.uppercase, block.styled, block.rightToLeft);
}

StyledText Parse(const TextBlock& block) {
    const TextStyle base{.bold = block.bold,
                         .italic = block.italic,
                         .letterCase = block.uppercase ? LetterCase::Upper : LetterCase::AsWritten};
    return block.styled ? ParseMarkup(block.text, base) : ParsePlainText(block.text, base);
}

TextLayoutOptions OptionsOf(const TextBlock& block, float width, bool wrap) {
    return {block.fontSize, width, wrap, block.align, block.lineSpacing, block.letterSpacing};
}

TextLayout ShrinkToFit(const ShapedText& text, TextLayoutOptions options, float minSize, float height) {
    const auto fits = [&](const TextLayout& layout) {
        // With wrapping the width needs no test, since a word too long for its line is split and
        // reported by splitsWord.
        return !layout.splitsWord && (options.wrap || layout.size.x <= options.width) && layout.size.y <= height;
    };
    TextLayout layout = LayOutText(text, options);
    if (minSize <= 0 || minSize >= options.size || fits(layout)) return layout;

    // The smallest size is taken to fit without a test, so text too large even for that is set at
    // it and overflows. Between 10 and 36 the first try is 23, and the next 29.5 if that fits or
    // 16.5 if not.
    float fitting = minSize;
    float tooLarge = options.size;
    for (int i = 0; i < kShrinkSteps; ++i) {
        options.size = (fitting + tooLarge) / 2;
        (fits(LayOutText(text, options)) ? fitting : tooLarge) = options.size;
    }
    // The last size tried may have been too large, so the text is laid out again at the largest
    // one that fitted.
    options.size = fitting;
    return LayOutText(text, options);
}

}  // namespace

struct TextBlock::Cache {
    std::tuple<std::string, std::string, bool, bool, bool, bool, bool> shapingInputs;
    ShapedText shaped;
    Memo<float, TextLayoutOptions> width;
    Memo<float, TextLayoutOptions> height;
    Memo<TextLayout, TextLayoutOptions, float, float> layout;
};

TextBlock::TextBlock() : font(kDefaultFontFamily) {}

// Defined here because the unique_ptr needs the complete Cache to delete it.
TextBlock::~TextBlock() = default;

std::string TextBlock::PlainText() const {
    return EncodeUtf8(Parse(*this).characters);
}

float TextBlock::TextWidth() const {
    Cache& cache = CurrentCache();
    const TextLayoutOptions options = OptionsOf(*this, 0, false);
    return cache.width.Get(options, [&] { return LayOutText(cache.shaped, options).size.x; });
}

float TextBlock::TextHeight(float width) const {
    // The layout of an empty text still has a line for the caret, which must not count as height.
    if (text.empty()) return 0;
    Cache& cache = CurrentCache();
    const TextLayoutOptions options = OptionsOf(*this, width, wrap);
    return cache.height.Get(options, [&] { return LayOutText(cache.shaped, options).size.y; });
}

const TextLayout& TextBlock::LayoutIn(const Rect& box) const {
    Cache& cache = CurrentCache();
    // In a box without width, wrapping would put nearly every character on a line of its own.
    const TextLayoutOptions options = OptionsOf(*this, box.width, wrap && box.width > 0);
    return cache.layout.Get(options, minFontSize, box.height,
                            [&] { return ShrinkToFit(cache.shaped, options, minFontSize, box.height); });
}

Vec2 TextBlock::OriginIn(const Rect& box) const {
    // A text 40 high in the middle of a box from 0 to 100 has a slack of 60 and starts at 70. Text
    // taller than the box has negative slack and sticks out at both ends in the middle, or at the
    // top when aligned to the bottom.
    const float slack = box.height - LayoutIn(box).size.y;
    const float above = verticalAlign == VerticalAlign::Top ? 0 : verticalAlign == VerticalAlign::Middle ? 0.5f : 1;
    return {box.x, box.Max().y - slack * above};
}

Rect TextBlock::BoundsIn(const Rect& box) const {
    const TextLayout& layout = LayoutIn(box);
    if (layout.lines.empty()) return {};
    const float left = std::ranges::min(layout.lines, {}, &TextLine::left).left;
    const float right = std::ranges::max(layout.lines, {}, &TextLine::right).right;
    const Vec2 origin = OriginIn(box);
    return Rect::FromCorners(origin + Vec2(left, -layout.size.y), origin + Vec2(right, 0));
}

void TextBlock::PaintIn(Painter& painter, const Rect& box, Color color) const {
    if (text.empty() || color.a <= 0) return;
    // This comes before the use of m_cache below, because it is what brings the cache up to date.
    const TextLayout& layout = LayoutIn(box);
    const TextEffects* effects = this;
    if (material) effects = material.Pointer();
    PaintText(painter, m_cache->shaped, layout, OriginIn(box), color, *effects);
}

TextBlock::Cache& TextBlock::CurrentCache() const {
    if (!m_cache || m_cache->shapingInputs != ShapingInputs(*this)) {
        // This ends the life of any layout that LayoutIn returned before, so callers must not keep
        // one across a change of the fields.
        m_cache.reset(new Cache{ShapingInputs(*this), ShapeText(Parse(*this), font, rightToLeft)});
    }
    return *m_cache;
}

}  // namespace vmag
