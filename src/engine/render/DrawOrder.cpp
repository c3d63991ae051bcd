/*
 * Lists the visible drawables from back to front, with the members of a sorting group kept
 * together. Sort numbers the groups, has Add make an entry for each item, sorts the entries, and
 * lets Flatten put each group's members in the group's place.
 */
#include "engine/render/DrawOrder.h"

#include "engine/render/Drawable.h"

namespace vmag {
namespace {

// Depth is compared in steps, or rounding errors in rotations would make the parts of one thing flicker.
constexpr float kDepthStepsPerUnit = 1000;

}  // namespace

const std::vector<Drawable*>& DrawOrder::Sort() {
    m_groups.clear();
    m_entries.clear();
    m_sorted.clear();

    // Groups get their numbers in a pass of their own, because Add looks up groups that may come
    // later in the set.
    Sortable::Enabled().ForEach([&](Sortable& item) {
        if (item.IsGroup()) m_groups.emplace(&item.Owner(), static_cast<int>(m_groups.size()));
    });
    Sortable::Enabled().ForEach([&](Sortable& item) { Add(item); });
    std::sort(m_entries.begin(), m_entries.end());
    Flatten(kNone);
    return m_sorted;
}

void DrawOrder::Add(Sortable& item) {
    Entry entry{kNone, false, item.layer.Rank(), item.order, 0, item.m_serial, &item, kNone};
    if (item.IsGroup()) {
        entry.ownGroup = m_groups.at(&item.Owner());
        // The search starts at the parent; from its own object a group would find itself, and
        // Flatten would never reach it.
        entry.group = GroupAround(item.Owner().Parent().Pointer());
    } else {
        const auto& drawable = static_cast<Drawable&>(item);
        if (!drawable.visible) return;
        entry.onTop = drawable.IsOnTop();
        if (drawable.JoinsSortingGroups()) entry.group = GroupAround(&item.Owner());
    }
    // A larger z is farther away and sorts first: z 2.5 gives -2500, z 1 gives -1000.
    if (!entry.onTop) entry.nearness = RoundToInt(-item.Position().z * kDepthStepsPerUnit);
    m_entries.push_back(entry);
}

int DrawOrder::GroupAround(const Object* object) const {
    for (; object && !m_groups.empty(); object = object->Parent().Pointer()) {
        if (const auto found = m_groups.find(object); found != m_groups.end()) return found->second;
    }
    return kNone;
}

void DrawOrder::Flatten(int group) {
    for (const Entry& entry : std::ranges::equal_range(m_entries, group, {}, &Entry::group)) {
        if (entry.ownGroup == kNone) {
            m_sorted.push_back(static_cast<Drawable*>(entry.item));
        } else {
            Flatten(entry.ownGroup);
        }
    }
}

}  // namespace vmag
