#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Paint.h"

namespace vmag {

class Sprite;

struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color color{1, 1, 1, 1};  // not premultiplied
};

// Takes shapes in the order they are to appear, back to front, and batches them into a draw list. It needs no graphics
// context. Positions are local to the current transform, y up.
class Painter {
public:
    // `worldToClip` is the camera's; `pictureSize` is in real pixels.
    Painter(DrawList& list, const Mat4& worldToClip, Vec2 pictureSize);

    Vec2 PictureSize() const { return m_pictureSize; }

    // What follows lies in the world and is seen through the camera.
    void SetWorldTransform(const Mat4& localToWorld);
    // What follows lies on the screen: the matrix gives screen pixels (see Screen) from the lower left.
    void SetScreenTransform(const Mat4& localToScreen);

    // Clips what follows to the screen box around `rect`, within the clip already in force.
    void PushClip(const Rect& rect);
    void PopClip();
    void ResetClip();
    // Whether any of `rect` can be seen. Rectangles and sprites are culled anyway; runs of vertices are not.
    bool IsVisible(const Rect& rect) const;

    // Four vertices a quad, in order around it.
    void DrawQuads(const Paint& paint, std::span<const Vertex> vertices);
    void DrawTriangles(const Paint& paint, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    // A ribbon: each pair of vertices is one cross-section.
    void DrawStrip(const Paint& paint, std::span<const Vertex> vertices);
    // The paint's texture over `rect`, upright unless the coordinates of the lower left and upper right say otherwise.
    void DrawRect(const Paint& paint, const Rect& rect, Color color, Vec2 uvMin = {0, 1}, Vec2 uvMax = {1, 0});

    // The sprite functions take the texture from the sprite and the rest from `paint`.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color, Paint paint = {});
    // Keeps the border at `unitsPerPixel`, or shrinks it when `rect` is too small, and stretches the rest.
    void DrawSlicedSprite(const Sprite& sprite, const Rect& rect, float unitsPerPixel, Color color, Paint paint = {});
    // Repeats the sprite from the lower left, cutting the last row and column.
    void DrawTiledSprite(const Sprite& sprite, const Rect& rect, Vec2 tileSize, Color color, Paint paint = {});
    // Only what lies inside a convex polygon, given 0..1 from the sprite's lower left: a linear fill, or one wedge of
    // a radial one. The polygon may reach outside the sprite.
    void DrawSpritePart(const Sprite& sprite, const Rect& rect, std::span<const Vec2> polygon, Color color,
                        Paint paint = {});

private:
    using Corners = std::array<Vec4, 4>;

    Corners Project(Vec2 min, Vec2 max) const;
    void AddBox(const Paint& paint, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    void AddSpriteCell(const Paint& paint, const Sprite& sprite, Vec2 min, Vec2 max, Vec2 from, Vec2 to, Color color);
    uint32_t AddVertices(const Paint& paint, std::span<const Vertex> vertices);
    ClipBox ScreenBox(const Rect& rect) const;

    DrawList& m_list;
    Mat4 m_worldToClip;
    Mat4 m_localToClip;
    Vec2 m_pictureSize;
    std::vector<ClipBox> m_clips;
};

}  // namespace vmag
