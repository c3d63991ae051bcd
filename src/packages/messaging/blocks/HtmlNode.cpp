/*
 * Turns HTML into a tree of HtmlNode with the Gumbo parser, within limits on size, tags, memory
 * and depth; going over one throws std::runtime_error. Parse checks the size, renames the tags
 * that the parser cannot take, runs BoundedParser and copies the body's content with CopyElement
 * and CopyChildren, which call each other. The copy must be finished before Parse returns, because
 * the parser's output lives in the memory of BoundedParser and points into the renamed text.
 */
#include "packages/messaging/blocks/HtmlNode.h"

#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <memory_resource>
#include <span>
#include <stdexcept>

#include "engine/core/Strings.h"

namespace vmag {
namespace {

// Elements directly in the body have depth 1, so 50 nested ones pass and the 51st throws. This
// also bounds the recursion of the copy.
constexpr int kMaxDepth = 50;
// The parser's time and memory can grow with the square of the number of tags.
constexpr size_t kMaxBytes = 256 << 10;
constexpr int kMaxTags = 4000;
constexpr size_t kMaxParserMemory = 32 << 20;

// Runs the parser on a budget of memory, all of which goes with this object.
class BoundedParser {
public:
    // Null when the budget does not suffice. The output points into `html`.
    const GumboOutput* Parse(const std::string& html) {
        GumboOptions options = kGumboDefaultOptions;
        options.allocator = Allocate;
        options.deallocator = [](void*, void*) {};
        options.userdata = this;
        options.max_errors = 0;
        // A jump from Allocate comes back here with a value other than 0.
        if (setjmp(m_outOfMemory) != 0) return nullptr;
        return gumbo_parse_with_options(&options, html.data(), html.size());
    }

private:
    // The parser cannot cope with a null, and is C, so the only way out of it is a jump.
    static void* Allocate(void* self, size_t bytes) {
        auto& parser = *static_cast<BoundedParser*>(self);
        // Nothing is given back before the end, so this is the sum of all requests so far, not the
        // memory that the parser has in use at one time.
        parser.m_used += bytes;
        if (parser.m_used > kMaxParserMemory) std::longjmp(parser.m_outOfMemory, 1);
        return parser.m_memory.allocate(std::max<size_t>(bytes, 1));
    }

    std::pmr::monotonic_buffer_resource m_memory;
    size_t m_used = 0;
    std::jmp_buf m_outOfMemory;
};

// The parser can abort inside these elements, so they become ones that it does not know.
std::string RenameForeignTags(std::string_view html) {
    const std::string lower = ToLower(html);
    std::string renamed;
    for (size_t i = 0; i < html.size(); ++i) {
        const std::string_view before(lower.data(), i);
        const std::string_view rest = std::string_view(lower).substr(i);
        const bool startsName = before.ends_with('<') || before.ends_with("</");
        // The test looks at the lower-case text while the copy takes the original, so the name SVG
        // becomes x-SVG, in opening and closing tags alike. Names that only begin like these are
        // renamed too.
        if (startsName && (rest.starts_with("svg") || rest.starts_with("math"))) renamed += "x-";
        renamed += html[i];
    }
    return renamed;
}

template <class T>
std::span<const T* const> Items(const GumboVector& vector) {
    return {reinterpret_cast<const T* const*>(vector.data), vector.length};
}

std::string NameOf(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    // For an unknown tag the name is cut out of the source text, without brackets and attributes:
    // a tag X-Card with an id gives "x-card".
    std::string_view tag(element.original_tag.data, element.original_tag.length);
    tag.remove_prefix(std::min(tag.find_first_not_of("</>"), tag.size()));
    return ToLower(tag.substr(0, tag.find_first_of(" \t\r\n\f>")));
}

void CopyChildren(const GumboElement& from, HtmlNode& to, int depth);

void CopyElement(const GumboElement& element, HtmlNode& parent, int depth) {
    if (element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE) return;
    if (depth > kMaxDepth) throw std::runtime_error("The HTML is nested too deeply");
    HtmlNode& copy = parent.AddChild(HtmlNode::Kind::Element);
    copy.name = NameOf(element);
    for (const auto* attribute : Items<GumboAttribute>(element.attributes)) {
        copy.attributes.emplace(attribute->name, attribute->value);
    }
    CopyChildren(element, copy, depth + 1);
}

void CopyChildren(const GumboElement& from, HtmlNode& to, int depth) {
    for (const auto* child : Items<GumboNode>(from.children)) {
        switch (child->type) {
            case GUMBO_NODE_ELEMENT: CopyElement(child->v.element, to, depth); break;
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE: to.AddChild(HtmlNode::Kind::Text).text = child->v.text.text; break;
            // A comment keeps its place in the tree but not its text, so InnerText adds nothing
            // for it.
            case GUMBO_NODE_COMMENT: to.AddChild(HtmlNode::Kind::Comment); break;
            default: break;
        }
    }
}

}  // namespace

std::unique_ptr<HtmlNode> HtmlNode::Parse(std::string_view html) {
    // Each tag starts with '<', so counting that character can give too many tags but not too few.
    if (html.size() > kMaxBytes || std::ranges::count(html, '<') > kMaxTags) {
        throw std::runtime_error("The HTML is too long");
    }
    const std::string source = RenameForeignTags(html);
    BoundedParser parser;
    const GumboOutput* output = parser.Parse(source);
    if (!output) throw std::runtime_error("The HTML is too complex");

    // The top nodes point back to the document as their parent, so it sits on the heap, where its
    // address stays the same after the return.
    auto document = std::make_unique<HtmlNode>();
    for (const auto* part : Items<GumboNode>(output->root->v.element.children)) {
        if (part->type == GUMBO_NODE_ELEMENT && part->v.element.tag == GUMBO_TAG_BODY) {
            CopyChildren(part->v.element, *document, 1);
        }
    }
    return document;
}

HtmlNode& HtmlNode::AddChild(Kind childKind) {
    HtmlNode& child = children.emplace_back();
    child.kind = childKind;
    child.parent = this;
    return child;
}

const std::string* HtmlNode::Attribute(const std::string& attributeName) const {
    const auto found = attributes.find(attributeName);
    return found == attributes.end() ? nullptr : &found->second;
}

std::string HtmlNode::InnerText() const {
    std::string inner = text;
    // Goes depth first in source order: a link that holds "Play " and an element with "now" gives
    // "Play now".
    for (const HtmlNode& child : children) inner += child.InnerText();
    return inner;
}

}  // namespace vmag
