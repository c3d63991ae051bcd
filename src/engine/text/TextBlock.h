#pragma once

#include <memory>
#include <string>

#include "engine/text/TextAlign.h"
#include "engine/text/TextEffects.h"

namespace vmag {

class Painter;
struct TextLayout;

// A text and how it is set: what Label and TextRenderer have in common. The fields may be assigned freely, every frame
// too; the text is shaped and laid out only when it is drawn or measured, and only if they have changed since.
class TextBlock : public TextEffects {
public:
    std::string text;
    std::string font;  // a family name
    float fontSize = 36;
    float minFontSize = 0;  // above 0, the text shrinks down to this size to fit its box
    bool bold = false;
    bool italic = false;
    bool uppercase = false;
    bool styled = true;        // reads tags such as <b> and <color=#ff0000>; turn it off for what a player typed
    bool rightToLeft = false;  // otherwise each paragraph runs the way of its first letter
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineSpacing = 1;       // times the font's own
    float letterSpacing = 0;     // ems
    Ref<TextMaterial> material;  // replaces the text's own effects

    // The text as it reads, without its tags.
    std::string PlainText() const;

    // The width without wrapping and the height at a given width, both at the full font size.
    float TextWidth() const;
    float TextHeight(float width) const;

    // The lines as they are set in a box, and the upper left corner from which they are measured.
    const TextLayout& LayoutIn(const Rect& box) const;
    Vec2 OriginIn(const Rect& box) const;
    // The rectangle around those lines.
    Rect BoundsIn(const Rect& box) const;
    void PaintIn(Painter& painter, const Rect& box, Color color) const;

protected:
    TextBlock();
    ~TextBlock();

    template <class T>
    static void DescribeText(Type<T>& type) {
        type.Field("text", &TextBlock::text);
        type.Field("font", &TextBlock::font);
        type.Field("fontSize", &TextBlock::fontSize);
        type.Field("minFontSize", &TextBlock::minFontSize);
        type.Field("bold", &TextBlock::bold);
        type.Field("italic", &TextBlock::italic);
        type.Field("uppercase", &TextBlock::uppercase);
        type.Field("styled", &TextBlock::styled);
        type.Field("rightToLeft", &TextBlock::rightToLeft);
        type.Field("wrap", &TextBlock::wrap);
        type.Field("align", &TextBlock::align);
        type.Field("verticalAlign", &TextBlock::verticalAlign);
        type.Field("lineSpacing", &TextBlock::lineSpacing);
        type.Field("letterSpacing", &TextBlock::letterSpacing);
        type.Field("material", &TextBlock::material);
        DescribeEffects(type);
    }

private:
    struct Cache;

    Cache& CurrentCache() const;

    mutable std::unique_ptr<Cache> m_cache;
};

}  // namespace vmag
