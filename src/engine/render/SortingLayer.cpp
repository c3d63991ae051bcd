/*
 * Turns layer names into ranks counted from the default layer. The list is built once, on first
 * use, and shared; a layer stores just its rank and looks its name up there.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Documents.h"
#include "engine/core/Log.h"

namespace vmag {
namespace {

constexpr std::string_view kDefaultName = "Default";

struct LayerList {
    std::vector<std::string> names;
    int defaultIndex = 0;
    // The file did not parse, which has been told: no name is known to be wrong.
    bool unread = Documents::IsBroken("sorting-layers");

    LayerList() {
        if (const Node* file = Documents::Find("sorting-layers")) {
            for (const Node& item : file->items) names.push_back(item.text);
        }
        defaultIndex = IndexOf(kDefaultName);
        // IndexOf gives the size of the list for a missing name, which is exactly where the
        // default is then appended, so defaultIndex holds either way.
        if (defaultIndex == std::ssize(names)) names.emplace_back(kDefaultName);
    }

    int IndexOf(std::string_view name) const {
        return static_cast<int>(std::ranges::find(names, name) - names.begin());
    }
};

const LayerList& Layers() {
    static const LayerList list;
    return list;
}

}  // namespace

SortingLayer::SortingLayer(std::string_view name) {
    if (const std::optional<SortingLayer> found = Find(name)) {
        *this = *found;
    } else if (!Layers().unread) {
        Log::Error("There is no sorting layer \"{}\"", name);
    }
}

std::optional<SortingLayer> SortingLayer::Find(std::string_view name) {
    const int index = Layers().IndexOf(name);
    if (index == std::ssize(Layers().names)) return std::nullopt;
    SortingLayer layer;
    // With the names Sky, Default, Front the ranks are -1, 0 and 1. Name adds defaultIndex back to
    // find the entry.
    layer.m_rank = index - Layers().defaultIndex;
    return layer;
}

std::string_view SortingLayer::Name() const {
    return Layers().names[Layers().defaultIndex + m_rank];
}

}  // namespace vmag
