#pragma once

#include "packages/messaging/blocks/IRichInboxPostBlock.h"

namespace vmag {

// An `a` element. Its target needs a Button on or under it, and a Label there shows the link's text.
class ButtonBlock final : public IRichInboxPostBlock {
public:
    // With `handleOpenUrl` a press opens the address before `onButtonClick`, which may be empty, hears of it.
    ButtonBlock(const HtmlNode& node, LinkHandler onButtonClick, bool handleOpenUrl);

    const std::string& GetUrl() const { return m_url; }
    const std::string& GetLabel() const { return m_label; }

    BlockType Kind() const override { return BlockType::Button; }
    Routine Render(Ref<Object> target) const override;

private:
    std::string m_url;
    std::string m_label;
    LinkHandler m_onButtonClick;
    bool m_handleOpenUrl;
};

}  // namespace vmag
