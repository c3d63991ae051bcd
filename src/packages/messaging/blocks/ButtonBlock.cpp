/*
 * Turns a link element of a post into a button that can be pressed. The constructor takes the
 * label and the address out of the HTML node, and Render later connects them to the components
 * found through its target.
 */
#include "packages/messaging/blocks/ButtonBlock.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "packages/messaging/blocks/HtmlNode.h"

namespace vmag {

ButtonBlock::ButtonBlock(const HtmlNode& node, LinkHandler onButtonClick, bool handleOpenUrl)
    : m_label(node.InnerText()), m_onButtonClick(std::move(onButtonClick)), m_handleOpenUrl(handleOpenUrl) {
    if (GetBlockType(node) != BlockType::Button) {
        throw std::invalid_argument(fmt::format("[ZRK+] Invalid HTML node for message button: <{}>", node.name));
    }
    if (const std::string* address = node.Attribute("href")) m_url = *address;
    // A missing address and an empty one are treated alike: the block is still made.
    if (m_url.empty()) Log::Warning("[ZRK+] Button URL not set.");
}

Routine ButtonBlock::Render(Ref<Object> target) const {
    const Ref<Button> button = target->GetInChildren<Button>();
    if (!button) {
        Log::Error("[ZRK+] {} has no button component to render.", target->LogName());
        co_return;
    }
    // The subscriber holds a copy of the whole block, so a press works even when this block no
    // longer exists.
    button->onClick.Subscribe(button.Pointer(), [block = *this] {
        if (block.m_handleOpenUrl) Application::OpenUrl(block.m_url);
        if (block.m_onButtonClick) block.m_onButtonClick(block.m_url);
    });
    if (const Ref<Label> label = target->GetInChildren<Label>()) label->text = m_label;
}

}  // namespace vmag
