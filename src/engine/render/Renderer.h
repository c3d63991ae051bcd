#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace vmag {

// Shows a sprite in the world in some shape. A material is needed only for what these fields cannot say.
class Renderer : public Drawable {
public:
    Ref<Sprite> sprite;
    Color color;
    BlendMode blend = BlendMode::Alpha;
    Color emission = kClear;  // as a material's
    Ref<Material> material;   // shared with other renderers, unless OwnMaterial made it

    // The material to change for this renderer alone: `material` becomes a private copy of what it was, unless it is
    // one already. The copy lives as long as the renderer.
    Material& OwnMaterial();
    void SetAlpha(float alpha) { color.a = alpha; }

    static void Describe(Type<Renderer>& type);

protected:
    // The material's values, or the defaults without one.
    const MaterialLook& Look() const;
    // The material's texture, or else the sprite; null without either.
    const Sprite* Picture() const;
    // Both combine the renderer's fields with the material's. `picture` may be null.
    Color Tint() const;
    Paint PaintFor(const Sprite* picture) const;
    // The texture coordinates of a point, 0..1 from the lower left, of a repeating picture under the material.
    Vec2 ScrolledUv(Vec2 point) const;
    // Stretches the picture over `area`; plain colour for a null one.
    void DrawStretched(Painter& painter, const Sprite* picture, const Rect& area) const;

private:
    std::unique_ptr<Material> m_ownMaterial;
};

}  // namespace vmag
