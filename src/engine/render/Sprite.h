#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vmag {

class Texture;

// The widths, in pixels, of the edges of a sliced sprite, which keep their size when it is stretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A picture on a texture, with its size in the world and the point it turns about. Content names it
// "group/name", after its file content/art/group/name.svg.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 200;

    std::shared_ptr<Texture> texture;
    Vec2 pixelSize{0, 0};  // as authored, transparent margins included
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower left
    SpriteBorder border;
    bool opaque = false;

    // Only the part inside the transparent margins is stored and drawn: its lower left and upper right corners, 0..1
    // across the sprite, and the texture coordinates of those two corners.
    Vec2 trimMin{0, 0};
    Vec2 trimMax{1, 1};
    Vec2 uvMin{0, 1};
    Vec2 uvMax{1, 0};

    // The baked sprite "group/name"; null, and no error, when there is none.
    static Sprite* Find(std::string_view name);
    // A sprite that shows a whole texture. Handles to it last as long as the returned pointer is kept.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f});

    // In world units.
    Vec2 Size() const { return pixelSize / pixelsPerUnit; }
    // Where it lies around its pivot when drawn at `size`.
    Rect Area(Vec2 size) const { return Rect::FromCorners(-pivot * size, (1.0f - pivot) * size); }
    // The texture coordinates of a point given 0..1 from the sprite's lower left.
    Vec2 UvAt(Vec2 point) const { return uvMin + (point - trimMin) / (trimMax - trimMin) * (uvMax - uvMin); }

    static void Describe(Type<Sprite>& type);
};

}  // namespace vmag
