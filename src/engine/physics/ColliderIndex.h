#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <vector>

#include "engine/physics/Collider.h"

namespace vmag {

// Where the enabled colliders are, as of the last refresh. For the physics module's own use.
class ColliderIndex {
public:
    struct Entry {
        Collider* collider = nullptr;
        // Rises with every enabling, so it orders colliders and tells the lives of a pooled one apart.
        uint64_t life = 0;
        Shape shape;
        bool hasListener = false;
        size_t componentsSeen = 0;
        int proxy = b2_nullNode;
    };

    static ColliderIndex& Shared();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // 0 for a collider that is switched off.
    uint64_t LifeOf(const Collider& collider) const {
        return collider.m_entry < 0 ? 0 : m_entries[collider.m_entry].life;
    }

    // Makes the next refresh measure every collider again, and not only the new ones.
    void MarkStale() { m_stale = true; }
    void Refresh();

    const std::vector<Entry>& Entries() const { return m_entries; }

    // Visits, in no particular order, the entries that `shape` may touch as it moves by `travel`.
    template <class Visit>
    void ForEachNear(const Shape& shape, Vec2 travel, Visit&& visit) const {
        struct {
            const ColliderIndex& index;
            Visit& visit;

            bool QueryCallback(int proxy) {
                visit(index.m_entries[static_cast<Collider*>(index.m_tree.GetUserData(proxy))->m_entry]);
                return true;
            }
        } query{*this, visit};
        if (const b2AABB bounds = Bounds(shape, travel); bounds.IsValid()) m_tree.Query(&query, bounds);
    }

private:
    static b2AABB Bounds(const Shape& shape, Vec2 travel = {});
    void Measure(Entry& entry);
    void DropProxy(Entry& entry);

    b2DynamicTree m_tree;
    std::vector<Entry> m_entries;
    // A pooled object is often placed just after it is activated, so a new collider is measured only when needed.
    std::vector<Ref<Collider>> m_unmeasured;
    uint64_t m_lastLife = 0;
    bool m_stale = false;
};

}  // namespace vmag
