#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace vmag {

// The object layers that a query sees; all of them when empty.
using LayerMask = std::vector<std::string>;

struct CastHit {
    Ref<Collider> collider;
    // Where the collider was touched, and how far the cast had come by then.
    Vec2 point;
    float distance = 0;
};

// Queries over the enabled colliders. The queries of one fixed step, or of one frame's callbacks, all see a collider
// where it was at the first of them; switching one on or off counts at once.
namespace Physics {

// All that is touched on the way, nearest first. What overlaps at the start is included, at distance 0.
std::vector<CastHit> Cast(const Shape& shape, Vec2 direction, float distance, const LayerMask& layers = {});

inline std::vector<CastHit> CastRay(Vec2 origin, Vec2 direction, float distance, const LayerMask& layers = {}) {
    return Cast(Shape::Point(origin), direction, distance, layers);
}
inline std::vector<CastHit> CastCircle(Vec2 origin, float radius, Vec2 direction, float distance,
                                       const LayerMask& layers = {}) {
    return Cast(Shape::Circle(origin, radius), direction, distance, layers);
}
inline std::vector<CastHit> CastBox(Vec2 origin, Vec2 size, float degrees, Vec2 direction, float distance,
                                    const LayerMask& layers = {}) {
    return Cast(Shape::Box(origin, size, degrees), direction, distance, layers);
}

// All that a shape overlaps, in the order of enabling.
std::vector<Ref<Collider>> Overlap(const Shape& shape, const LayerMask& layers = {});

// The first collider pierced by a ray through space, such as a camera's; each lies flat at its object's depth.
Ref<Collider> Pick(Vec3 origin, Vec3 direction, const LayerMask& layers = {});

}  // namespace Physics
}  // namespace vmag
