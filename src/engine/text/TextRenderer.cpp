/*
 * Draws text in the world: the object's matrix becomes the painter's transform, so the text is
 * placed in the object's own space.
 */
#include "engine/text/TextRenderer.h"

#include "engine/render/Painter.h"

namespace vmag {

REGISTER_TYPE(TextRenderer);

void TextRenderer::Describe(Type<TextRenderer>& type) {
    type.Base<Drawable>();
    DescribeText(type);
    type.Field("color", &TextRenderer::color);
    type.Field("size", &TextRenderer::size);
}

void TextRenderer::Draw(Painter& painter) {
    painter.SetWorldTransform(Owner().WorldMatrix());
    PaintIn(painter, Box(), color);
}

}  // namespace vmag
