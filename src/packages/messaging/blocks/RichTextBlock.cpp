/*
 * Rebuilds part of a source tree in m_document, one node at a time, and converts it to label
 * markup on demand. m_copies leads from a source node to its copy, so a new node lands under the
 * copy of its parent and keeps the styling around it.
 */
#include "packages/messaging/blocks/RichTextBlock.h"

#include "engine/text/Unicode.h"
#include "engine/ui/Label.h"
#include "packages/messaging/blocks/HtmlToStyledText.h"

namespace vmag {
namespace {

// The two blocks of Unicode lie side by side.
bool IsHebrewOrArabic(char32_t character) {
    return character >= 0x0590 && character <= 0x06FF;
}

}  // namespace

RichTextBlock::RichTextBlock(const HtmlNode& node) {
    AddWithAncestors(node);
}

void RichTextBlock::AddWithAncestors(const HtmlNode& node) {
    // The recursion climbs to the root first and copies on the way back, so each parent is in
    // m_copies before its child. The root is not copied; m_document stands for it.
    if (!node.parent) {
        m_copies[&node] = &m_document;
        return;
    }
    AddWithAncestors(*node.parent);
    AddNode(node);
}

void RichTextBlock::AddNode(const HtmlNode& node) {
    const auto parent = m_copies.find(node.parent);
    const bool found = parent != m_copies.end();
    if (!found) Log::Warning("[ZRK+] Parent not found {}", node.parent ? node.parent->name : "");
    // Without a known parent the node goes to the top level, which keeps its text but not the
    // enclosing styles.
    if (HtmlNode* copy = AppendChild(found ? *parent->second : m_document, node)) m_copies[&node] = copy;
}

HtmlNode* RichTextBlock::AppendChild(HtmlNode& parent, const HtmlNode& node) {
    if (node.kind != HtmlNode::Kind::Element && node.kind != HtmlNode::Kind::Text) {
        Log::Warning("[ZRK+] Unknown node type {}", node.kind == HtmlNode::Kind::Comment ? "Comment" : "Document");
        return nullptr;
    }
    // Children live in a std::list, so the pointers in m_copies stay valid as more are added.
    HtmlNode& copy = parent.AddChild(node.kind);
    copy.name = node.name;
    copy.text = node.text;
    copy.attributes = node.attributes;
    return &copy;
}

std::string RichTextBlock::StyledText() const {
    return ConvertHtmlToStyledText(m_document);
}

Routine RichTextBlock::Render(Ref<Object> target) const {
    const Ref<Label> label = target->Get<Label>();
    if (!label) throw std::invalid_argument(target->LogName() + " has no Label to show a text block");
    SetDirectedText(*label, StyledText());
    label->verticalAlign = VerticalAlign::Middle;
    co_return;
}

void SetDirectedText(Label& label, const std::string& text) {
    label.text = text;
    // The text is decoded first because the test compares code points, not bytes. One match turns
    // the whole label.
    label.rightToLeft = std::ranges::any_of(DecodeUtf8(text), IsHebrewOrArabic);
    label.align = label.rightToLeft ? TextAlign::Right : TextAlign::Left;
}

}  // namespace vmag
