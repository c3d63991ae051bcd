/*
 * Answers overlaps, closest points and sweeps by handing shapes to Box2D as corners with a radius
 * around them. Overlaps, ClosestPoint and Sweep all start from the distance that Gap measures
 * between two such hulls; Sweep goes on to a Box2D shape cast only if the travel could close that
 * distance.
 */
#include "engine/physics/Shape.h"

#include <box2d/b2_distance.h>

#include <array>
#include <cmath>

namespace vmag {
namespace {

// Box2D's sweep gives no answer for shapes that start this close, so they count as touching already.
constexpr float kSweepSkin = b2_polygonRadius + b2_linearSlop;

b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}
// A box of size zero counts too, and becomes one corner instead of four equal ones.
bool IsRound(const Shape& shape) {
    return shape.halfWidth == Vec2(0) && shape.halfHeight == Vec2(0);
}

// Holds the corners that a distance proxy points at.
class Hull {
public:
    explicit Hull(const Shape& shape) : m_radius(shape.radius), m_count(IsRound(shape) ? 1 : 4) {
        const Vec2 x = shape.halfWidth;
        const Vec2 y = shape.halfHeight;
        m_corners = {ToBox2D(shape.center - x - y), ToBox2D(shape.center + x - y), ToBox2D(shape.center + x + y),
                     ToBox2D(shape.center - x + y)};
    }

    // The proxy keeps a pointer to m_corners, so the hull must outlive its use. The corners are
    // already in world coordinates, hence the identity transform.
    void Fill(b2DistanceProxy& proxy, b2Transform& transform) const {
        proxy.Set(m_corners.data(), m_count, m_radius);
        transform.SetIdentity();
    }

private:
    std::array<b2Vec2, 4> m_corners;
    float m_radius;
    int m_count;
};

b2DistanceOutput Gap(const Shape& a, const Shape& b) {
    const Hull hullA(a);
    const Hull hullB(b);
    b2DistanceInput input;
    hullA.Fill(input.proxyA, input.transformA);
    hullB.Fill(input.proxyB, input.transformB);
    input.useRadii = true;
    // b2Distance reads the cache as a starting guess; zeroed, it holds none.
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

}  // namespace

Shape Shape::Box(Vec2 center, Vec2 size, float degrees) {
    const Vec2 along(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    // A size of (4, 2) turned by 90 degrees gives halfWidth (0, 2) and halfHeight (-1, 0).
    return {.center = center, .halfWidth = along * size.x / 2.f, .halfHeight = Vec2(-along.y, along.x) * size.y / 2.f};
}

bool Shape::Overlaps(const Shape& other) const {
    constexpr float kRounding = 1e-5f;
    return Gap(*this, other).distance < kRounding;
}

Vec2 Shape::ClosestPoint(Vec2 point) const {
    const b2DistanceOutput gap = Gap(*this, Point(point));
    return gap.distance > 0 ? FromBox2D(gap.pointA) : point;
}

std::optional<Shape::Touch> Shape::Sweep(Vec2 travel, const Shape& obstacle) const {
    const float gap = Gap(obstacle, *this).distance;
    if (gap <= kSweepSkin) return Touch{0, obstacle.ClosestPoint(center)};
    if (gap > glm::length(travel)) return std::nullopt;

    const Hull fixed(obstacle);
    const Hull moving(*this);
    b2ShapeCastInput input;
    fixed.Fill(input.proxyA, input.transformA);
    moving.Fill(input.proxyB, input.transformB);
    input.translationB = ToBox2D(travel);
    b2ShapeCastOutput output;
    if (!b2ShapeCast(&output, &input)) return std::nullopt;
    // With a travel of (8, 0) and a lambda of 0.25 the centre has moved by 2. The point reported
    // is the obstacle's nearest to the centre at that moment.
    return Touch{output.lambda, obstacle.ClosestPoint(center + travel * output.lambda)};
}

}  // namespace vmag
