/*
 * Answers casts, overlaps and picks from the shared collider index, which each query refreshes
 * first. Casts and overlaps take candidates from the index's tree and then test the exact shapes,
 * while a pick walks all entries. The tree visits in no fixed order, so results are sorted, with
 * the order of enabling to settle ties.
 */
#include "engine/physics/Physics.h"

#include <limits>

#include "engine/physics/ColliderIndex.h"

namespace vmag {
namespace {

using Entry = ColliderIndex::Entry;

const ColliderIndex& FreshIndex() {
    ColliderIndex& index = ColliderIndex::Shared();
    index.Refresh();
    return index;
}

bool Sees(const LayerMask& layers, const Entry& entry) {
    return layers.empty() || Contains(layers, entry.collider->Owner().layer);
}

}  // namespace

std::vector<CastHit> Physics::Cast(const Shape& shape, Vec2 direction, float distance, const LayerMask& layers) {
    // Far beyond the play field, and short enough for floats to stay exact to a hair.
    constexpr float kLongestCast = 1000;
    distance = Clamp(distance, 0, kLongestCast);
    const Vec2 travel = Normalized(direction) * distance;

    const ColliderIndex& index = FreshIndex();
    std::vector<CastHit> hits;
    index.ForEachNear(shape, travel, [&](const Entry& entry) {
        if (!Sees(layers, entry)) return;
        // The share is a fraction of the travel: 0.25 of a cast of 8 gives a distance of 2.
        if (const auto touch = shape.Sweep(travel, entry.shape)) {
            hits.push_back({entry.collider, touch->point, touch->share * distance});
        }
    });
    std::ranges::sort(hits, {},
                      [&](const CastHit& hit) { return std::pair(hit.distance, index.LifeOf(*hit.collider)); });
    return hits;
}

std::vector<Ref<Collider>> Physics::Overlap(const Shape& shape, const LayerMask& layers) {
    const ColliderIndex& index = FreshIndex();
    std::vector<Ref<Collider>> found;
    index.ForEachNear(shape, {}, [&](const Entry& entry) {
        if (Sees(layers, entry) && shape.Overlaps(entry.shape)) found.emplace_back(entry.collider);
    });
    std::ranges::sort(found, {}, [&](const Ref<Collider>& collider) { return index.LifeOf(*collider); });
    return found;
}

Ref<Collider> Physics::Pick(Vec3 origin, Vec3 direction, const LayerMask& layers) {
    Ref<Collider> picked;
    std::pair<float, uint64_t> nearest(std::numeric_limits<float>::infinity(), 0);
    for (const Entry& entry : FreshIndex().Entries()) {
        // Counted in lengths of direction: from z -10 with a direction z of 2, a collider at z 0
        // has reach 5. A negative reach lies behind the origin and is skipped.
        const float reach = Ratio(entry.collider->Position().z - origin.z, direction.z, -1);
        const std::pair rank(reach, entry.life);
        // At equal reach the collider enabled first wins, as its life is lower.
        if (reach < 0 || rank > nearest || !Sees(layers, entry)) continue;
        if (!entry.shape.Overlaps(Shape::Point(XY(origin + direction * reach)))) continue;
        nearest = rank;
        picked = entry.collider;
    }
    return picked;
}

}  // namespace vmag
