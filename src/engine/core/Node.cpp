/*
 * Finds map entries by key with a linear scan, and overlays one tree on another in place.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <utility>

namespace vmag {

const Node* Node::Find(std::string_view entryKey) const {
    const auto entry = std::ranges::find(items, entryKey, &Node::key);
    // With duplicate keys the first entry wins.
    return IsMap() && entry != items.end() ? &*entry : nullptr;
}

Node* Node::Find(std::string_view entryKey) {
    return const_cast<Node*>(std::as_const(*this).Find(entryKey));
}

void Node::Merge(const Node& patch) {
    if (!IsMap() || !patch.IsMap()) {
        // The patch may carry another key or none, yet this node must stay findable under its own.
        // An Empty patch also replaces the content.
        std::string ownKey = std::move(key);
        *this = patch;
        key = std::move(ownKey);
        return;
    }
    for (const Node& entry : patch.items) {
        if (Node* own = Find(entry.key)) {
            own->Merge(entry);
        } else {
            items.push_back(entry);
        }
    }
}

}  // namespace vmag
