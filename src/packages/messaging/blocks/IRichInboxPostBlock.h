#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace vmag {

class Component;
class Object;
struct HtmlNode;

// One of the pieces, laid out one under the other, into which the HTML of a post or a page is cut.
class IRichInboxPostBlock {
public:
    enum class BlockType { RichText, Image, Button };

    virtual ~IRichInboxPostBlock() = default;

    virtual BlockType Kind() const = 0;
    // Shows the block in an object made for its kind. Once started, the routine no longer needs the block.
    virtual Routine Render(Ref<Object> target) const = 0;

    // The kind of block that a node starts.
    static BlockType GetBlockType(const HtmlNode& node);
    // Whether `node` is anywhere below `parent`.
    static bool HasChild(const HtmlNode& parent, const HtmlNode& node);
    // Decodes character entities.
    static std::string Sanitise(std::string_view text);
};

using PostBlocks = std::vector<std::shared_ptr<IRichInboxPostBlock>>;
// Told the address of a pressed button.
using LinkHandler = std::function<void(const std::string& url)>;

// Every image and link becomes a block, and so does each run of text between them. Throws for unreadable HTML.
PostBlocks SplitIntoBlocks(std::string_view html, const LinkHandler& onButtonClick, bool handleOpenUrl);

// What a screen copies for each kind of block.
struct BlockTemplates {
    Ref<Object> richText;
    Ref<Object> image;
    Ref<Object> button;
};

// Adds an object for each block to `parent`. Pictures arrive for as long as `runner` stays active.
void RenderBlocks(const PostBlocks& blocks, const BlockTemplates& templates, Object& parent, Component& runner);

}  // namespace vmag
