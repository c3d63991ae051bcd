/*
 * Draws pictures into rectangles, whole or partly filled. `Image::Draw` settles the colour,
 * blending, picture and shape, then hands over to one of three drawing methods. The linear fill
 * may come back to the whole drawing under a clip, so that tiles and borders look the same at
 * every fill amount. `RawImage` skips all this and stretches one texture or sprite.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"
#include "engine/ui/Control.h"

namespace vmag {
namespace {

// Never destroyed, like the baked sprites.
const Sprite& PlainWhite() {
    static const Sprite* plain = [] {
        auto* sprite = new Sprite;
        sprite->pixelSize = {1, 1};
        return sprite;
    }();
    return *plain;
}

bool HasBorder(const Sprite& sprite) {
    return sprite.border.left + sprite.border.bottom + sprite.border.right + sprite.border.top > 0;
}

// The smaller scale wins, so the shape fits both ways. A 50 by 50 shape in a 200 by 100 area has
// scales 4 and 2, and becomes 100 by 100 in the middle.
Rect ShrunkToShape(const Rect& area, Vec2 shape) {
    const Vec2 scales = area.Size() / shape;
    const Vec2 half = shape * std::min(scales.x, scales.y) / 2.f;
    return Rect::FromCorners(area.Center() - half, area.Center() + half);
}

}  // namespace

REGISTER_TYPE(Image);
REGISTER_TYPE(RawImage);

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>();
    type.Field("sprite", &Image::sprite);
    type.Field("fill", &Image::fill);
    type.Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount).Stored();
    type.Field("fillReversed", &Image::fillReversed);
    type.Field("keepAspect", &Image::keepAspect);
    type.Field("tiled", &Image::tiled);
    type.Field("pixelScale", &Image::pixelScale);
    type.Field("blend", &Image::blend);
    type.Field("material", &Image::material);
}

// `sprite` only points at the picture, while `m_ownSprite` holds it. Assigning `sprite` later does
// not release the held one; the next call here does.
void Image::ShowOwnSprite(std::shared_ptr<Sprite> ownSprite) {
    m_ownSprite = std::move(ownSprite);
    sprite = m_ownSprite.get();
}

float Image::PreferredWidth() {
    return sprite ? sprite->pixelSize.x * pixelScale : 0;
}

// With `keepAspect` the height follows the width: a 100 by 50 picture at width 300 asks for 150.
// Otherwise the width plays no part.
float Image::PreferredHeight(float width) {
    if (!sprite) return 0;
    return sprite->pixelSize.y * (keepAspect ? width / sprite->pixelSize.x : pixelScale);
}

const Sprite& Image::Picture() {
    const Control* control = Area().Parts().control.Pointer();
    // The look of a control on the same object comes before the image's own sprite.
    if (const Sprite* ofControl = control ? control->Look().sprite.Pointer() : nullptr) return *ofControl;
    return sprite ? *sprite : PlainWhite();
}

void Image::Draw(Painter& painter, const Rect& area, Color tint) {
    if (area.width <= 0 || area.height <= 0 || (fill != Fill::None && m_fillAmount <= 0)) return;
    Paint paint{.blend = blend};
    if (material) {
        tint = tint * material->color * material->tint;
        paint.emission = material->emission;
        // The material's blending counts only while the image has the default; any other choice on
        // the image wins.
        if (blend == BlendMode::Alpha) paint.blend = material->blend;
    }

    const Sprite& picture = Picture();
    const Rect shown = keepAspect ? ShrunkToShape(area, picture.pixelSize) : area;
    if (fill == Fill::None || m_fillAmount >= 1) {
        DrawWhole(painter, picture, shown, tint, paint);
    } else if (fill == Fill::Radial) {
        DrawRadialFill(painter, picture, shown, tint, paint);
    } else {
        DrawLinearFill(painter, picture, shown, tint, paint);
    }
}

void Image::DrawWhole(Painter& painter, const Sprite& picture, const Rect& area, Color tint, const Paint& paint) const {
    // Without a sprite of its own the image is not tiled, so the single white pixel is stretched
    // instead of repeated.
    if (tiled && sprite) {
        painter.DrawTiledSprite(picture, area, picture.pixelSize * pixelScale, tint, paint);
    } else if (HasBorder(picture) && !keepAspect) {
        painter.DrawSlicedSprite(picture, area, pixelScale, tint, paint);
    } else {
        painter.DrawSprite(picture, area, tint, paint);
    }
}

void Image::DrawLinearFill(Painter& painter, const Sprite& picture, const Rect& area, Color tint,
                           const Paint& paint) const {
    // `min` and `max` are shares of the area. A horizontal fill of 0.3 covers 0 to 0.3 across, or
    // 0.7 to 1 when reversed.
    const int axis = fill == Fill::Horizontal ? 0 : 1;
    Vec2 min(0);
    Vec2 max(1);
    if (fillReversed) {
        min[axis] = 1 - m_fillAmount;
    } else {
        max[axis] = m_fillAmount;
    }

    // Tiles and borders must be laid out for the full area, or they would shift or shrink as the
    // fill changes. So everything is drawn and the clip hides the rest.
    if (tiled || HasBorder(picture)) {
        painter.PushClip(Rect::FromCorners(area.Min() + area.Size() * min, area.Min() + area.Size() * max));
        DrawWhole(painter, picture, area, tint, paint);
        painter.PopClip();
    } else {
        const Vec2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
        painter.DrawSpritePart(picture, area, corners, tint, paint);
    }
}

// One wedge for each quarter turn, long enough to pass the corners.
void Image::DrawRadialFill(Painter& painter, const Sprite& picture, const Rect& area, Color tint,
                           const Paint& paint) const {
    const Vec2 center(0.5f);
    const auto rim = [&](float degrees) {
        // In shares of the area a corner is about 0.71 from the centre. The far edge of a quarter
        // wedge with radius 2 is still 1.41 away, so it clears the corners.
        return center + 2.f * FromHeading(90 + (fillReversed ? degrees : -degrees));
    };
    const float sweep = 360 * m_fillAmount;
    // A fill of 0.6 sweeps 216 degrees, in wedges from 0 to 90, 90 to 180 and 180 to 216.
    for (float from = 0; from < sweep; from += 90) {
        const Vec2 wedge[] = {center, rim(from), rim(std::min(from + 90, sweep))};
        painter.DrawSpritePart(picture, area, wedge, tint, paint);
    }
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>();
    type.Field("sprite", &RawImage::sprite);
}

void RawImage::Draw(Painter& painter, const Rect& area, Color tint) {
    if (!texture && sprite) {
        painter.DrawSprite(*sprite, area, tint);
    } else {
        painter.DrawRect({.texture = texture.get()}, area, tint);
    }
}

}  // namespace vmag
