#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vmag {

// A node of an HTML tree. Names are in lower case, and entities are already decoded.
struct HtmlNode {
    enum class Kind { Document, Element, Text, Comment };

    Kind kind = Kind::Document;
    std::string name;  // of an element; styled-text tags keep their value, as in "size=150%"
    std::string text;  // of a text node
    std::map<std::string, std::string> attributes;
    HtmlNode* parent = nullptr;
    std::list<HtmlNode> children;

    // Reads a fragment or a whole document from anywhere, and gives the contents of its body without scripts and style
    // sheets. Bad markup is forgiven; a text that is too large or nested too deeply throws.
    static std::unique_ptr<HtmlNode> Parse(std::string_view html);

    HtmlNode() = default;
    HtmlNode(const HtmlNode&) = delete;
    HtmlNode& operator=(const HtmlNode&) = delete;

    HtmlNode& AddChild(Kind childKind);
    // Null when absent.
    const std::string* Attribute(const std::string& attributeName) const;
    std::string InnerText() const;
};

}  // namespace vmag
