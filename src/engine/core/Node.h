#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vmag {

// A piece of parsed content that knows where it was written. A field of this type takes its content unread.
struct Node {
    enum class Kind { Empty, Scalar, List, Map };

    Kind kind = Kind::Empty;
    // Set on the entries of a map.
    std::string key;
    std::string text;
    // The items of a list or the entries of a map, in written order.
    std::vector<Node> items;
    bool quoted = false;
    std::string_view file;
    int line = 0;

    bool IsEmpty() const { return kind == Kind::Empty; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    const Node* Find(std::string_view entryKey) const;
    Node* Find(std::string_view entryKey);
    // Lays `patch` over this node: maps merge entry by entry, anything else is replaced.
    void Merge(const Node& patch);
};

}  // namespace vmag
