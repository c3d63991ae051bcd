/*
 * Turns shapes in local units into projected vertices and indices at the end of a DrawList. Boxes
 * and sprites end in AddBox, while free vertices go through AddVertices; both pass the paint and
 * the current clip to the list before adding to it. The transform and the stack of clips persist
 * between calls, so a caller sets the transform before it draws, clips or asks what is visible.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"

namespace vmag {
namespace {

// Below this, turning blending off saves less than the extra draw call costs.
constexpr float kUnblendedMinPixels = 256 * 256;
constexpr int kMaxTiles = 4096;
constexpr float kSameLine = 1e-5f;

// Unlike Clamp01, this turns NaN into 0.
float Saturate(float value) {
    // A NaN fails the comparison and so takes the 0, which keeps it out of the conversions to
    // integers.
    return value > 0 ? std::min(value, 1.0f) : 0;
}

Pixel DeviceColor(Color color, BlendMode blend) {
    const float alpha = blend == BlendMode::Opaque ? 1 : Saturate(color.a);
    const auto byte = [&](float channel) { return static_cast<uint8_t>(Saturate(channel) * alpha * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(blend == BlendMode::Additive ? 0 : 1)};
}

// Whether all the corners lie beyond one edge of the picture.
bool IsOutside(std::span<const Vec4, 4> corners) {
    // Each corner clears the bits of the edges it is within, so a bit survives only if all four
    // lie beyond that edge. A box around the whole picture clears them all. Comparing with w needs
    // no division.
    unsigned sides = 0b1111;
    for (const Vec4& at : corners) {
        sides &= (at.x < -at.w) | (at.x > at.w) << 1 | (at.y < -at.w) << 2 | (at.y > at.w) << 3;
    }
    return sides != 0;
}

// The corners must go round the quad, since the two triangles share the diagonal from `a` to `c`.
void AddQuadIndices(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

// Cuts off the part of a convex polygon where `side` * (coordinate - limit) is negative.
std::vector<Vec2> Cut(const std::vector<Vec2>& polygon, int axis, float limit, float side) {
    std::vector<Vec2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = side * (from[axis] - limit);
        const float toDepth = side * (to[axis] - limit);
        if (fromDepth >= 0) kept.push_back(from);
        // Depths of 1 and -3 put the crossing a quarter of the way along. One depth is negative
        // and the other is not, so the divisor is never 0.
        if ((fromDepth >= 0) != (toDepth >= 0)) kept.push_back(from + (to - from) * fromDepth / (fromDepth - toDepth));
    }
    return kept;
}

// The four lines that cut one axis of a sliced sprite: in the rectangle, and 0..1 across the sprite.
struct SliceLines {
    std::array<float, 4> at;
    std::array<float, 4> across;

    SliceLines(float min, float max, float nearBorder, float farBorder, float pixels, float unitsPerPixel) {
        const float borders = nearBorder + farBorder;
        // Borders shrink together when the rectangle is too small: 30 and 30 pixels at 0.01 units
        // need 0.6, so a width of 0.3 brings the scale down to 0.005 and they meet.
        const float scale = borders > 0 ? std::min(unitsPerPixel, std::abs(max - min) / borders) : 0;
        // The sign lets the lines run backwards in a mirrored rectangle.
        const float step = std::copysign(scale, max - min);
        at = {min, min + nearBorder * step, max - farBorder * step, max};
        across = {0, nearBorder / pixels, 1 - farBorder / pixels, 1};
    }
};

}  // namespace

Painter::Painter(DrawList& list, const Mat4& worldToClip, Vec2 pictureSize)
    : m_list(list),
      m_worldToClip(worldToClip),
      m_localToClip(worldToClip),
      m_pictureSize(pictureSize),
      m_clips{{0, 0, static_cast<int>(pictureSize.x), static_cast<int>(pictureSize.y)}} {}

void Painter::SetWorldTransform(const Mat4& localToWorld) {
    m_localToClip = m_worldToClip * localToWorld;
}

void Painter::SetScreenTransform(const Mat4& localToScreen) {
    const Vec2 scale = 2.0f / Screen::Size();
    // Maps 0 to -1 and the screen's size to 1, and flattens z. On an axis of 800 the scale is
    // 0.0025, and 800 becomes 2 - 1.
    m_localToClip = Mat4({scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}) * localToScreen;
}

// The box is fixed with the transform set at this moment and cut to the current clip, so a nested
// clip cannot reach outside the one around it.
void Painter::PushClip(const Rect& rect) {
    m_clips.push_back(ScreenBox(rect));
}

void Painter::PopClip() {
    // The first clip, the whole picture, stays, so there is a current clip even after one pop too
    // many.
    if (m_clips.size() > 1) m_clips.pop_back();
}

void Painter::ResetClip() {
    m_clips.resize(1);
}

bool Painter::IsVisible(const Rect& rect) const {
    return !ScreenBox(rect).Empty();
}

void Painter::DrawQuads(const Paint& paint, std::span<const Vertex> vertices) {
    if (vertices.size() < 4 || m_clips.back().Empty()) return;
    const uint32_t first = AddVertices(paint, vertices);
    // One to three vertices left over at the end are not drawn.
    for (uint32_t i = first; i + 4 <= first + vertices.size(); i += 4) {
        AddQuadIndices(m_list.indices, i, i + 1, i + 2, i + 3);
    }
}

void Painter::DrawTriangles(const Paint& paint, std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    if (indices.empty() || m_clips.back().Empty()) return;
    const uint32_t first = AddVertices(paint, vertices);
    for (uint16_t index : indices) m_list.indices.push_back(first + index);
}

void Painter::DrawStrip(const Paint& paint, std::span<const Vertex> vertices) {
    if (vertices.size() < 4 || m_clips.back().Empty()) return;
    const uint32_t first = AddVertices(paint, vertices);
    // Vertices come in pairs, one from each side, and the second pair is taken in reverse so that
    // the corners go round. 26 vertices make 12 quads.
    for (uint32_t i = first; i + 4 <= first + vertices.size(); i += 2) {
        AddQuadIndices(m_list.indices, i, i + 1, i + 3, i + 2);
    }
}

void Painter::DrawRect(const Paint& paint, const Rect& rect, Color color, Vec2 uvMin, Vec2 uvMax) {
    AddBox(paint, rect.Min(), rect.Max(), uvMin, uvMax, color);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color, Paint paint) {
    paint.texture = sprite.texture.get();
    // Only a large sprite changes its blend mode, since that separates it from neighbours it could
    // have shared a draw call with; 256 by 256 pixels is just enough.
    if (sprite.opaque && color.a >= 1 && paint.blend == BlendMode::Alpha &&
        sprite.pixelSize.x * sprite.pixelSize.y >= kUnblendedMinPixels) {
        paint.blend = BlendMode::Opaque;
    }
    const Vec2 min = rect.Min();
    const Vec2 size = rect.Max() - min;
    // `rect` stands for the sprite before trimming, so only the kept part of it is filled.
    AddBox(paint, min + size * sprite.trimMin, min + size * sprite.trimMax, sprite.uvMin, sprite.uvMax, color);
}

void Painter::DrawSlicedSprite(const Sprite& sprite, const Rect& rect, float unitsPerPixel, Color color, Paint paint) {
    paint.texture = sprite.texture.get();
    const SpriteBorder& border = sprite.border;
    const SliceLines xs(rect.Min().x, rect.Max().x, border.left, border.right, sprite.pixelSize.x, unitsPerPixel);
    const SliceLines ys(rect.Min().y, rect.Max().y, border.bottom, border.top, sprite.pixelSize.y, unitsPerPixel);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            AddSpriteCell(paint, sprite, {xs.at[x], ys.at[y]}, {xs.at[x + 1], ys.at[y + 1]},
                          {xs.across[x], ys.across[y]}, {xs.across[x + 1], ys.across[y + 1]}, color);
        }
    }
}

void Painter::DrawTiledSprite(const Sprite& sprite, const Rect& rect, Vec2 tileSize, Color color, Paint paint) {
    paint.texture = sprite.texture.get();
    const Vec2 tiles = (rect.Max() - rect.Min()) / tileSize;
    // Put as a negation so that NaN is turned away too; an infinite count, from a tile size of 0,
    // exceeds the limit.
    if (!(tiles.x > 0 && tiles.y > 0 && std::ceil(tiles.x) * std::ceil(tiles.y) <= kMaxTiles)) return;
    for (Vec2 tile(0); tile.y < tiles.y; ++tile.y) {
        for (tile.x = 0; tile.x < tiles.x; ++tile.x) {
            // The last tile is cut, not squeezed: 2.5 tiles give parts of 1, 1 and 0.5.
            const Vec2 part = glm::min(tiles - tile, Vec2(1));
            AddSpriteCell(paint, sprite, rect.Min() + tile * tileSize, rect.Min() + (tile + part) * tileSize, Vec2(0),
                          part, color);
        }
    }
}

// The polygon must be convex, with its points given as 0..1 across the untrimmed sprite.
void Painter::DrawSpritePart(const Sprite& sprite, const Rect& rect, std::span<const Vec2> polygon, Color color,
                             Paint paint) {
    std::vector<Vec2> points(polygon.begin(), polygon.end());
    for (int axis : {0, 1}) points = Cut(Cut(points, axis, sprite.trimMin[axis], 1), axis, sprite.trimMax[axis], -1);

    std::vector<Vertex> vertices;
    for (Vec2 point : points) {
        vertices.push_back({Vec3(rect.Min() + (rect.Max() - rect.Min()) * point, 0), sprite.UvAt(point), color});
    }
    std::vector<uint16_t> fan;
    // Five points give three triangles around point 0; fewer than three give none, and
    // DrawTriangles then returns at once.
    for (uint16_t i = 2; i < points.size(); ++i) fan.insert(fan.end(), {0, static_cast<uint16_t>(i - 1), i});
    paint.texture = sprite.texture.get();
    DrawTriangles(paint, vertices, fan);
}

// Counter-clockwise from `min`.
Painter::Corners Painter::Project(Vec2 min, Vec2 max) const {
    // Local z is 0, so the matrix's third column drops out.
    const Vec4 left = m_localToClip[3] + m_localToClip[0] * min.x;
    const Vec4 right = m_localToClip[3] + m_localToClip[0] * max.x;
    const Vec4 bottom = m_localToClip[1] * min.y;
    const Vec4 top = m_localToClip[1] * max.y;
    return {left + bottom, right + bottom, right + top, left + top};
}

void Painter::AddBox(const Paint& paint, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    const Pixel packed = DeviceColor(color, paint.blend);
    const Corners corners = Project(min, max);
    // A colour of all zeros changes nothing, as with alpha 0 or additive black. Leaving before Use
    // keeps such a box from starting a batch.
    if (packed == Pixel{} || IsOutside(corners) || m_clips.back().Empty()) return;

    m_list.Use(paint, m_clips.back());
    const auto first = static_cast<uint32_t>(m_list.vertices.size());
    m_list.vertices.insert(m_list.vertices.end(), {{corners[0], uvMin, packed},
                                                   {corners[1], {uvMax.x, uvMin.y}, packed},
                                                   {corners[2], uvMax, packed},
                                                   {corners[3], {uvMin.x, uvMax.y}, packed}});
    AddQuadIndices(m_list.indices, first, first + 1, first + 2, first + 3);
}

// Stretches the part of the sprite between `from` and `to` over a box, leaving out what was trimmed.
void Painter::AddSpriteCell(const Paint& paint, const Sprite& sprite, Vec2 min, Vec2 max, Vec2 from, Vec2 to,
                            Color color) {
    const Vec2 keptFrom = glm::max(from, sprite.trimMin);
    const Vec2 keptTo = glm::min(to, sprite.trimMax);
    for (int axis : {0, 1}) {
        if (min[axis] == max[axis] || keptFrom[axis] > keptTo[axis] + kSameLine) return;
        const float span = to[axis] - from[axis];
        if (span < kSameLine) continue;  // borders that meet: one line of pixels is stretched
        const float scale = (max[axis] - min[axis]) / span;
        // With the cell 0 to 0.5 stretched over 10 units and a trim at 0.1, the scale is 20 and
        // the edge moves in by 2.
        min[axis] += (keptFrom[axis] - from[axis]) * scale;
        max[axis] -= (to[axis] - keptTo[axis]) * scale;
    }
    AddBox(paint, min, max, sprite.UvAt(keptFrom), sprite.UvAt(keptTo), color);
}

// Settles the batch and returns the index of the first new vertex. Callers check for an empty clip
// beforehand and add their indices right after.
uint32_t Painter::AddVertices(const Paint& paint, std::span<const Vertex> vertices) {
    m_list.Use(paint, m_clips.back());
    const auto first = static_cast<uint32_t>(m_list.vertices.size());
    for (const auto& [position, uv, color] : vertices) {
        m_list.vertices.push_back({m_localToClip * Vec4(position, 1), uv, DeviceColor(color, paint.blend)});
    }
    return first;
}

// The pixels that `rect` covers within the current clip.
ClipBox Painter::ScreenBox(const Rect& rect) const {
    const ClipBox& clip = m_clips.back();
    // Starts inside out, so that the first corner sets both.
    Vec2 min(1);
    Vec2 max(0);
    for (const Vec4& corner : Project(rect.Min(), rect.Max())) {
        if (corner.w <= 0) return clip;  // it reaches behind the camera
        const Vec2 point = Vec2(corner) / corner.w * 0.5f + 0.5f;
        min = glm::min(min, Vec2(Saturate(point.x), Saturate(point.y)));
        max = glm::max(max, Vec2(Saturate(point.x), Saturate(point.y)));
    }
    // Adding 0.5 before the cut to integers rounds to the nearest pixel, as no value here is
    // negative.
    const glm::ivec2 from(min * m_pictureSize + 0.5f);
    const glm::ivec2 to(max * m_pictureSize + 0.5f);
    return {std::max(from.x, clip.left), std::max(from.y, clip.bottom), std::min(to.x, clip.right),
            std::min(to.y, clip.top)};
}

}  // namespace vmag
