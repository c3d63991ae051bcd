#pragma once

#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vmag {

class Drawable;
class Object;
class Sortable;

// Works out what is drawn over what. It keeps its lists from frame to frame only to spare allocations.
class DrawOrder {
public:
    // The visible drawables from back to front, valid until the scene changes.
    const std::vector<Drawable*>& Sort();

private:
    static constexpr int kNone = -1;

    struct Entry {
        // The enclosing group comes first, so that sorting also gathers each group's members.
        int group;
        bool onTop;
        int layer;
        int order;
        int nearness;
        uint64_t serial;
        Sortable* item;
        int ownGroup;

        auto Key() const { return std::tie(group, onTop, layer, order, nearness, serial); }
        bool operator<(const Entry& other) const { return Key() < other.Key(); }
    };

    void Add(Sortable& item);
    int GroupAround(const Object* object) const;
    void Flatten(int group);

    std::unordered_map<const Object*, int> m_groups;
    std::vector<Entry> m_entries;
    std::vector<Drawable*> m_sorted;
};

}  // namespace vmag
