#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace vmag {

// An object's description with the templates that it places filled in and its overrides applied.
struct Blueprint {
    // Maps: the object's own values such as its name, and its components by type.
    Node values{.kind = Node::Kind::Map};
    Node components{.kind = Node::Kind::Map};
    std::vector<Blueprint> children;
    // The files whose top object this is: where their "~" paths begin.
    std::vector<std::string_view> topOf;
    // Placed from a file that did not parse, which has been told: of all that it is, only its name is known.
    bool unread = false;

    // Mistakes are logged and skipped.
    static Blueprint FromDocument(const Node& document);
    // The templates that have been placed in a scene or in another template so far.
    static const std::set<std::string>& PlacedTemplates();
};

}  // namespace vmag
