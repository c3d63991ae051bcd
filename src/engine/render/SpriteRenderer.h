#pragma once

#include <optional>

#include "engine/render/Renderer.h"

namespace vmag {

// Draws a sprite in its object's xy plane, with the pivot at the object.
class SpriteRenderer : public Renderer {
public:
    bool flipX = false;
    bool flipY = false;
    // In local units, instead of the sprite's own. A sprite with data-slice keeps its border; others stretch or tile.
    std::optional<Vec2> size;
    bool tiled = false;

    // The sprite's rectangle in local space, and the box around that in the world's x and y. Without a sprite both
    // have no size.
    Rect LocalBounds() const;
    Rect Bounds() const;

    void Draw(Painter& painter) override;
    // Draws the sprite, shaped as usual, with another tint and paint and under the current transform.
    void DrawTinted(Painter& painter, Color tint, const Paint& paint) const;

    static void Describe(Type<SpriteRenderer>& type);

private:
    Rect MirroredArea(const Sprite& picture) const;
    void DrawShine(Painter& painter, const Sprite& picture) const;
};

// Draws a sprite renderer's shadow on the ground: at a fixed offset in the world however the object turns, on the
// layer "Shadows", and outside any sorting group.
class SpriteShadow : public Drawable {
public:
    Ref<SpriteRenderer> source;  // the one on this object unless set; the shadow hides and fades with it
    Ref<Sprite> sprite;          // a soft shape to use instead of the source's outline
    Vec3 offset{0.35f, -0.55f, 0};
    float scale = 0.8f;
    Color color{0, 0, 0, 0.25f};

    SpriteShadow();

    void Draw(Painter& painter) override;
    bool JoinsSortingGroups() const override { return false; }

    static void Describe(Type<SpriteShadow>& type);

private:
    void OnWake() override;
};

}  // namespace vmag
