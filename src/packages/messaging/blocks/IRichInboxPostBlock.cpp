/*
 * Cuts parsed HTML into a flat list of blocks and starts their rendering. Splitter walks the tree
 * depth first: an image or link ends the current run of text, and other nodes join the run or
 * begin a new one. RenderBlocks then spawns the template for each block's kind and hands the
 * block's routine to the runner.
 */
#include "packages/messaging/blocks/IRichInboxPostBlock.h"

#include "engine/core/Strings.h"
#include "engine/scene/Component.h"
#include "packages/messaging/blocks/ButtonBlock.h"
#include "packages/messaging/blocks/HtmlNode.h"
#include "packages/messaging/blocks/ImageBlock.h"
#include "packages/messaging/blocks/RichTextBlock.h"

namespace vmag {
namespace {

using BlockType = IRichInboxPostBlock::BlockType;

// Walks a document in order. What is inside an image or a link belongs to that block alone.
struct Splitter {
    const LinkHandler& onButtonClick;
    bool handleOpenUrl;
    PostBlocks blocks;

    void AddChildren(const HtmlNode& parent) {
        for (const HtmlNode& node : parent.children) {
            switch (IRichInboxPostBlock::GetBlockType(node)) {
                case BlockType::Image: blocks.push_back(std::make_shared<ImageBlock>(node)); break;
                case BlockType::Button:
                    blocks.push_back(std::make_shared<ButtonBlock>(node, onButtonClick, handleOpenUrl));
                    break;
                case BlockType::RichText:
                    // The node goes in before its children, because RichTextBlock::AddNode looks
                    // up the copy of a child's parent.
                    AddText(node);
                    AddChildren(node);
                    break;
            }
        }
    }

    void AddText(const HtmlNode& node) {
        if (auto* run = blocks.empty() ? nullptr : dynamic_cast<RichTextBlock*>(blocks.back().get())) {
            // Blank nodes are kept inside a run, where they may separate words, but do not begin
            // one. An element skipped that way is not lost: a run begun further down copies its
            // ancestors.
            run->AddNode(node);
        } else if (!Trim(node.InnerText()).empty()) {
            blocks.push_back(std::make_shared<RichTextBlock>(node));
        }
    }
};

Ref<Object> TemplateFor(BlockType kind, const BlockTemplates& templates) {
    return kind == BlockType::Image    ? templates.image
           : kind == BlockType::Button ? templates.button
                                       : templates.richText;
}

}  // namespace

BlockType IRichInboxPostBlock::GetBlockType(const HtmlNode& node) {
    return node.name == "img" ? BlockType::Image : node.name == "a" ? BlockType::Button : BlockType::RichText;
}

bool IRichInboxPostBlock::HasChild(const HtmlNode& parent, const HtmlNode& node) {
    return node.parent && (node.parent == &parent || HasChild(parent, *node.parent));
}

std::string IRichInboxPostBlock::Sanitise(std::string_view text) {
    // With each "<" escaped the parser finds no tags, and decoding brings the character back: "1 <
    // 2 &amp; 3" becomes "1 < 2 & 3".
    return HtmlNode::Parse("<body>" + ReplaceAll(text, "<", "&lt;"))->InnerText();
}

PostBlocks SplitIntoBlocks(std::string_view html, const LinkHandler& onButtonClick, bool handleOpenUrl) {
    Splitter splitter{onButtonClick, handleOpenUrl, {}};
    // The tree is destroyed at the end of this statement, so blocks must copy what they need from
    // it.
    splitter.AddChildren(*HtmlNode::Parse(html));
    return std::move(splitter.blocks);
}

void RenderBlocks(const PostBlocks& blocks, const BlockTemplates& templates, Object& parent, Component& runner) {
    for (const auto& block : blocks) runner.Start(block->Render(Spawn(*TemplateFor(block->Kind(), templates), parent)));
}

}  // namespace vmag
