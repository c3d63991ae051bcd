/*
 * Keeps the enabled colliders in a packed list and their bounds in a Box2D tree, so that a query
 * looks only at what is near. Add just queues a collider; Refresh measures the queued ones, or
 * every entry once the index is marked stale. The frame systems below mark it stale at set points
 * of the frame. Each collider stores its own place in the list, which Add and Remove keep in step.
 */
#include "engine/physics/ColliderIndex.h"

namespace vmag {
namespace {

void MarkAllStale() {
    ColliderIndex::Shared().MarkStale();
}

// Hundreds of shots cast in one step, so each stretch of the frame shares one measuring.
const FrameSystem kBeforeSteps(Phase::Input, MarkAllStale);
const FrameSystem kAfterContacts(Phase::Physics, MarkAllStale, 1);
const FrameSystem kAfterAnimation(Phase::Animation, MarkAllStale, 1);
const FrameSystem kAfterFrame(Phase::FrameEnd, MarkAllStale);

}  // namespace

ColliderIndex& ColliderIndex::Shared() {
    static ColliderIndex index;
    return index;
}

void ColliderIndex::Add(Collider& collider) {
    collider.m_entry = Count(m_entries);
    m_entries.push_back({.collider = &collider, .life = ++m_lastLife});
    if (!m_stale) m_unmeasured.emplace_back(collider);
}

void ColliderIndex::Remove(Collider& collider) {
    Entry& entry = m_entries.at(collider.m_entry);
    // Must come before the entry is overwritten, or its proxy would stay in the tree.
    DropProxy(entry);
    entry = m_entries.back();
    // For the last collider this writes its own old place, so the -1 has to follow.
    entry.collider->m_entry = collider.m_entry;
    collider.m_entry = -1;
    m_entries.pop_back();
}

void ColliderIndex::Refresh() {
    if (std::exchange(m_stale, false)) {
        for (Entry& entry : m_entries) Measure(entry);
    } else {
        for (const Ref<Collider>& collider : m_unmeasured) {
            // A queued collider may since have been destroyed or switched off.
            if (collider && collider->m_entry >= 0) Measure(m_entries[collider->m_entry]);
        }
    }
    m_unmeasured.clear();
}

b2AABB ColliderIndex::Bounds(const Shape& shape, Vec2 travel) {
    const Vec2 extents = shape.Extents();
    // The rectangle covers the whole way: a travel of (2, -1) raises high.x by 2 and lowers low.y
    // by 1.
    const Vec2 low = shape.center - extents + glm::min(travel, 0.f);
    const Vec2 high = shape.center + extents + glm::max(travel, 0.f);
    return {{low.x, low.y}, {high.x, high.y}};
}

void ColliderIndex::Measure(Entry& entry) {
    const Object& object = entry.collider->Owner();
    // The search for a listener is repeated only when the number of components has changed.
    if (entry.componentsSeen != object.Components().size()) {
        entry.componentsSeen = object.Components().size();
        entry.hasListener = static_cast<bool>(object.Get<ContactListener>());
    }

    const Vec2 before = entry.shape.center;
    entry.shape = entry.collider->WorldShape();
    const b2AABB bounds = Bounds(entry.shape);
    if (!bounds.IsValid()) {
        DropProxy(entry);  // a position that is not a number would spoil the whole tree
    } else if (entry.proxy == b2_nullNode) {
        entry.proxy = m_tree.CreateProxy(bounds, entry.collider);
    } else {
        // The tree leaves room ahead of what moves; a jump is no hint of where it goes next.
        constexpr float kLongestStride = 0.25f;
        const Vec2 stride = glm::clamp(entry.shape.center - before, -kLongestStride, kLongestStride);
        m_tree.MoveProxy(entry.proxy, bounds, {stride.x, stride.y});
    }
}

void ColliderIndex::DropProxy(Entry& entry) {
    if (entry.proxy != b2_nullNode) m_tree.DestroyProxy(std::exchange(entry.proxy, b2_nullNode));
}

}  // namespace vmag
