/*
 * Merges a renderer's own fields with those of an optional material into the picture, tint, paint
 * and texture coordinates that drawing needs. Look stands in defaults when there is no material,
 * so the other helpers need no null check.
 */
#include "engine/render/Renderer.h"

#include <glm/common.hpp>

#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace vmag {

Material& Renderer::OwnMaterial() {
    if (!m_ownMaterial) m_ownMaterial = std::make_unique<Material>();
    // Compares pointers because `material` may have been set to another one since the last call.
    // The private copy is then refilled in place, and Look must be read before `material` is
    // redirected to it.
    if (material.Pointer() != m_ownMaterial.get()) {
        static_cast<MaterialLook&>(*m_ownMaterial) = Look();
        m_ownMaterial->name = material ? material->name : "";
        material = m_ownMaterial.get();
    }
    return *m_ownMaterial;
}

void Renderer::Describe(Type<Renderer>& type) {
    type.Base<Drawable>();
    type.Field("sprite", &Renderer::sprite);
    type.Field("color", &Renderer::color);
    type.Field("blend", &Renderer::blend);
    type.Field("emission", &Renderer::emission);
    type.Field("material", &Renderer::material);
}

const MaterialLook& Renderer::Look() const {
    static const MaterialLook plain;
    const Material* shared = material.Pointer();
    return shared ? *shared : plain;
}

const Sprite* Renderer::Picture() const {
    return (Look().texture ? Look().texture : sprite).Pointer();
}

Color Renderer::Tint() const {
    const MaterialLook& look = Look();
    return color * look.color * look.tint;
}

Paint Renderer::PaintFor(const Sprite* picture) const {
    const MaterialLook& look = Look();
    // Alpha counts as unset here, so a renderer left at Alpha takes the material's blend mode.
    Paint paint{picture ? picture->texture.get() : nullptr, blend != BlendMode::Alpha ? blend : look.blend};
    // One that adds nothing is left out, since it would split the batch.
    const Color& added = emission.a > 0 ? emission : look.emission;
    if (added.a > 0 && added.r + added.g + added.b > 0) paint.emission = added;
    return paint;
}

Vec2 Renderer::ScrolledUv(Vec2 point) const {
    // Offsets grow without end; only their fraction matters, and the rest would cost precision.
    const Vec2 scrolled = point * Look().textureScale + glm::fract(Look().textureOffset);
    // Points run upwards but texture coordinates downwards: with scale 1 and no offset, the lower
    // left (0, 0) becomes (0, 1).
    return {scrolled.x, 1 - scrolled.y};
}

void Renderer::DrawStretched(Painter& painter, const Sprite* picture, const Rect& area) const {
    if (picture && !picture->texture->Repeats()) {
        painter.DrawSprite(*picture, area, Tint(), PaintFor(picture));
    } else {
        painter.DrawRect(PaintFor(picture), area, Tint(), ScrolledUv({0, 0}), ScrolledUv({1, 1}));
    }
}

}  // namespace vmag
