#pragma once

#include "packages/messaging/blocks/IRichInboxPostBlock.h"

namespace vmag {

// An `img` element. Its target needs a RawImage, an Image or a SpriteRenderer, and gets the picture's shape.
class ImageBlock final : public IRichInboxPostBlock {
public:
    explicit ImageBlock(const HtmlNode& node);

    const std::string& GetUrl() const { return m_url; }

    BlockType Kind() const override { return BlockType::Image; }
    Routine Render(Ref<Object> target) const override;

private:
    std::string m_url;
};

}  // namespace vmag
