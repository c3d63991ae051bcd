/*
 * Turns a path into a flat ribbon of triangles. JointsAlong cuts the path into cross-sections,
 * each with a sideways direction and its distance from the start, and DrawAlong places two
 * vertices at each, with width, colour and picture read off at that share of the length.
 * LineRenderer moves local points into the world first, since DrawAlong takes world positions.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace vmag {
namespace {

// Long segments are cut into pieces, so that curves, gradients and tapers show along a line of two points.
constexpr float kMinPieces = 12;
constexpr float kMinSegment = 1e-4f;
// A sharp bend would otherwise widen into a spike.
constexpr float kMaxMiter = 2;

// A cross-section of the ribbon. `side` points left and is long enough to keep the width through a bend.
struct Joint {
    Vec3 position;
    Vec2 side;
    float distance;
};

Vec2 Miter(Vec2 before, Vec2 after) {
    const Vec2 middle = Normalized(before + after);
    return middle == Vec2(0) ? after : middle / std::max(glm::dot(middle, after), 1 / kMaxMiter);
}

std::vector<Joint> JointsAlong(std::span<const Vec3> path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += Distance(XY(path[i - 1]), XY(path[i]));

    std::vector<Joint> joints;
    // Also stops an empty path before path[0] is read, and coordinates that are NaN or infinite.
    if (!std::isfinite(total) || total < kMinSegment) return joints;
    joints.push_back({path[0], Vec2(0), 0});
    for (Vec3 to : path.subspan(1)) {
        const Joint from = joints.back();
        const Vec2 step = XY(to - from.position);
        const float length = Length(step);
        // The next step is measured from the last joint kept, so tiny steps can add up to a
        // segment.
        if (length < kMinSegment) continue;

        const Vec2 side = Vec2(-step.y, step.x) / length;
        // The corner was pushed with the earlier segment's side; now that the next one is known,
        // it gets a side that fits both.
        joints.back().side = Miter(from.side, side);
        // A segment with a quarter of the length gets 3 pieces, and each kept segment at least
        // one.
        const float pieces = std::ceil(length / total * kMinPieces);
        for (float piece = 1; piece <= pieces; ++piece) {
            joints.push_back({Lerp(from.position, to, piece / pieces), side, from.distance + length * piece / pieces});
        }
    }
    return joints;
}

}  // namespace

REGISTER_TYPE(LineRenderer);

void RibbonRenderer::SetStartColor(Color start) {
    EnsureEndKeys();
    gradient.keys.front().color = start;
}

void RibbonRenderer::Describe(Type<RibbonRenderer>& type) {
    type.Base<Renderer>();
    type.Field("startWidth", &RibbonRenderer::startWidth);
    type.Field("endWidth", &RibbonRenderer::endWidth);
    type.Field("widthCurve", &RibbonRenderer::widthCurve);
    type.Field("gradient", &RibbonRenderer::gradient);
    type.Field("tiled", &RibbonRenderer::tiled);
}

void RibbonRenderer::DrawAlong(Painter& painter, std::span<const Vec3> worldPath, Head head) const {
    const std::vector<Joint> joints = JointsAlong(worldPath);
    if (joints.size() < 2) return;

    const Sprite* picture = Picture();
    const bool trimmed = picture && !picture->texture->Repeats();
    const Vec2 min = trimmed ? picture->trimMin : Vec2(0);
    const Vec2 max = trimmed ? picture->trimMax : Vec2(1);
    const Color tint = Tint();

    std::vector<Vertex> vertices;
    vertices.reserve(2 * joints.size());
    for (const auto& [position, side, distance] : joints) {
        // Two joints or more mean a length of at least kMinSegment, so this does not divide by
        // zero.
        const float along = distance / joints.back().distance;
        const float width =
            Lerp(startWidth, endWidth, along) * (widthCurve.keys.empty() ? 1 : widthCurve.Evaluate(along));
        const Color shade = tint * gradient.Evaluate(along);
        const float share = head == Head::AtEnd ? along : 1 - along;
        for (float across : {min.y, max.y}) {
            const Vec2 uv = trimmed ? picture->UvAt({Lerp(min.x, max.x, share), across})
                                    : ScrolledUv({tiled ? share * joints.back().distance : share, across});
            // Trimmed art narrows the ribbon: kept from 0.25 to 0.75 at a width of 2, it reaches
            // 0.5 to either side.
            vertices.push_back({position + Vec3(side * (across - 0.5f) * width, 0), uv, shade});
        }
    }
    painter.SetWorldTransform(Mat4(1));
    painter.DrawStrip(PaintFor(picture), vertices);
}

void RibbonRenderer::EnsureEndKeys() {
    // Both colours are read before the keys are replaced, so the ends keep their look.
    if (gradient.keys.size() < 2) gradient.keys = {{0, StartColor()}, {1, EndColor()}};
}

void LineRenderer::Draw(Painter& painter) {
    std::vector<Vec3> path = points;
    if (!worldSpace) {
        for (Vec3& point : path) point = Owner().ToWorld(point);
    }
    DrawAlong(painter, path, Head::AtEnd);
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<RibbonRenderer>();
    type.Field("points", &LineRenderer::points);
    type.Field("worldSpace", &LineRenderer::worldSpace);
}

}  // namespace vmag
