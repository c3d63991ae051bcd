/*
 * Draws a quad of `size` around its object's origin, under the object's full world matrix, so
 * rotation and scale apply to it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Painter.h"

namespace vmag {

REGISTER_TYPE(MeshRenderer);

void MeshRenderer::Draw(Painter& painter) {
    painter.SetWorldTransform(Owner().WorldMatrix());
    DrawStretched(painter, Picture(), Rect::FromCorners(-size / 2.0f, size / 2.0f));
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("size", &MeshRenderer::size);
}

}  // namespace vmag
