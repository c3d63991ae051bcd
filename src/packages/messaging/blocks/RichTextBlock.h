#pragma once

#include <unordered_map>

#include "packages/messaging/blocks/HtmlNode.h"
#include "packages/messaging/blocks/IRichInboxPostBlock.h"

namespace vmag {

class Label;

// A run of text with the elements around and inside it. Its target needs a Label.
class RichTextBlock final : public IRichInboxPostBlock {
public:
    // Begins with the node, inside copies of the elements that enclose it.
    explicit RichTextBlock(const HtmlNode& node);

    // Adds the next node of the same document, without its children.
    void AddNode(const HtmlNode& node);
    // In the markup that labels read.
    std::string StyledText() const;

    BlockType Kind() const override { return BlockType::RichText; }
    Routine Render(Ref<Object> target) const override;

private:
    void AddWithAncestors(const HtmlNode& node);
    // Null for a kind of node that is not copied.
    static HtmlNode* AppendChild(HtmlNode& parent, const HtmlNode& node);

    HtmlNode m_document;
    // Each source node's copy. The keys are only compared, so the source may go.
    std::unordered_map<const HtmlNode*, HtmlNode*> m_copies;
};

// Sets a label's text: from the right when it has Arabic or Hebrew letters, and otherwise from the left.
void SetDirectedText(Label& label, const std::string& text);

}  // namespace vmag
