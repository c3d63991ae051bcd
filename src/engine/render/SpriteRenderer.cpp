/*
 * Draws sprites, and shadows of them, through a Painter. MirroredArea gives a renderer's rectangle
 * around its pivot, and both the bounds and the drawing start from it. DrawTinted chooses between
 * tiles, slices and a plain picture but leaves the transform to its caller, so a shadow can draw
 * its source's shape under a pose of its own.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace vmag {
namespace {

// The shine is a few faint white bands, each narrower than the last, which add up to a soft one.
constexpr int kShineBands = 4;
// Measured in x - y across the sprite, where x and y both run from 0 to 1.
constexpr float kShineHalfWidth = 0.3f;
constexpr float kShineBandAlpha = 0.35f;

bool HasBorder(const Sprite& sprite) {
    return sprite.border.left + sprite.border.bottom + sprite.border.right + sprite.border.top > 0;
}

}  // namespace

REGISTER_TYPE(SpriteRenderer);
REGISTER_TYPE(SpriteShadow);

// Flipping swaps the corners of the area, so they are sorted here: x from 1 to -1 becomes -1 to 1.
Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    const Rect area = MirroredArea(*sprite);
    return Rect::FromCorners(glm::min(area.Min(), area.Max()), glm::max(area.Min(), area.Max()));
}

Rect SpriteRenderer::Bounds() const {
    const Rect local = LocalBounds();
    const Mat4& world = Owner().WorldMatrix();
    const Vec2 center = XY(Owner().ToWorld({local.Center(), 0}));
    // Each world axis adds its absolute share. A 2 by 1 sprite turned by 90 degrees has the axes
    // (0, 1) and (-1, 0), so it reaches 0.5 in x and 1 in y.
    const Vec2 reach = (glm::abs(Vec2(world[0])) * local.width + glm::abs(Vec2(world[1])) * local.height) / 2.0f;
    return Rect::FromCorners(center - reach, center + reach);
}

void SpriteRenderer::Draw(Painter& painter) {
    const Sprite* picture = sprite.Pointer();
    if (!picture) return;
    painter.SetWorldTransform(Owner().WorldMatrix());
    if (size) {
        DrawTinted(painter, Tint(), PaintFor(picture));
    } else {
        DrawStretched(painter, picture, MirroredArea(*picture));
    }
    if (Look().shine) DrawShine(painter, *picture);
}

void SpriteRenderer::DrawTinted(Painter& painter, Color tint, const Paint& paint) const {
    const Sprite* picture = sprite.Pointer();
    if (!picture) return;
    const Rect area = MirroredArea(*picture);
    if (tiled) {
        // The sign mirrors each tile along with the area.
        painter.DrawTiledSprite(*picture, area, picture->Size() * glm::sign(area.Size()), tint, paint);
    } else if (size && HasBorder(*picture)) {
        // The scale turns border pixels into units: at 200 pixels per unit, 20 pixels become 0.1.
        painter.DrawSlicedSprite(*picture, area, 1 / picture->pixelsPerUnit, tint, paint);
    } else {
        painter.DrawSprite(*picture, area, tint, paint);
    }
}

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Renderer>();
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("size", &SpriteRenderer::size);
    type.Field("tiled", &SpriteRenderer::tiled);
}

// A flipped axis has a negative extent.
Rect SpriteRenderer::MirroredArea(const Sprite& picture) const {
    return picture.Area(size.value_or(picture.Size()) * Vec2(flipX ? -1 : 1, flipY ? -1 : 1));
}

void SpriteRenderer::DrawShine(Painter& painter, const Sprite& picture) const {
    // A band is where x - y lies near `middle`, which runs from -1 at the upper left to 1 at the lower right.
    const float middle = LerpUnclamped(-1 - kShineHalfWidth, 1 + kShineHalfWidth, Look().shineLocation);
    // The half widths are 0.075, 0.15, 0.225 and 0.3, so all bands overlap in the middle and one
    // alone reaches the edge. At location 0 or 1 the widest just touches a corner of the sprite.
    for (int band = 1; band <= kShineBands; ++band) {
        const float half = kShineHalfWidth * static_cast<float>(band) / kShineBands;
        // The top is shifted right by 1, which keeps x - y constant along the slanted sides.
        const Vec2 corners[] = {{middle - half, 0}, {middle + half, 0}, {middle + half + 1, 1}, {middle - half + 1, 1}};
        painter.DrawSpritePart(picture, MirroredArea(picture), corners, kWhite.WithAlpha(kShineBandAlpha * Tint().a),
                               {.emission = kWhite});
    }
}

SpriteShadow::SpriteShadow() {
    layer = SortingLayer::Find("Shadows").value_or(layer);
}

void SpriteShadow::Draw(Painter& painter) {
    const SpriteRenderer* caster = source.Pointer();
    if (caster && !(caster->visible && caster->IsActiveAndEnabled())) return;

    Mat4 pose = (caster ? caster->Owner() : Owner()).WorldMatrix();
    // Scaling the x and y axes alone leaves the pivot in place. The offset goes into the
    // translation column, so rotation does not turn it.
    pose[0] *= scale;
    pose[1] *= scale;
    pose[3] += Vec4(offset, 0);
    painter.SetWorldTransform(pose);

    // With the default alpha of 0.25, a source faded to 0.5 gives 0.125.
    const Color tint = color.WithAlpha(caster ? color.a * caster->color.a : color.a);
    if (sprite) {
        painter.DrawSprite(*sprite, sprite->Area(sprite->Size()), tint);
    } else if (caster) {
        caster->DrawTinted(painter, tint, {});
    }
}

void SpriteShadow::Describe(Type<SpriteShadow>& type) {
    type.Base<Drawable>();
    type.Field("source", &SpriteShadow::source);
    type.Field("sprite", &SpriteShadow::sprite);
    type.Field("offset", &SpriteShadow::offset);
    type.Field("scale", &SpriteShadow::scale);
    type.Field("color", &SpriteShadow::color);
}

void SpriteShadow::OnWake() {
    if (!source) source = Get<SpriteRenderer>();
}

}  // namespace vmag
