#pragma once

#include "engine/render/Drawable.h"
#include "engine/text/TextBlock.h"

namespace vmag {

// Text in the world. Its font size and its box are in world units.
class TextRenderer : public Drawable, public TextBlock {
public:
    Color color;
    Vec2 size{0, 0};  // of the box around the object's origin; without a width the text aligns to that point, unwrapped

    TextRenderer() { fontSize = 0.3f; }

    Rect Box() const { return Rect::FromCorners(size * -0.5f, size * 0.5f); }
    void Draw(Painter& painter) override;

    static void Describe(Type<TextRenderer>& type);
};

}  // namespace vmag
