/*
 * Fetches a page over HTTP and draws it as message blocks under content. Pressed links come back
 * through FollowLink, which raises messages for the owner and opens other addresses outside.
 * Failed requests, unreadable HTML and pages without a close button all end in OnLoadingError, so
 * the owner has one place to handle them.
 */
#include "packages/messaging/promotion/WebView.h"

#include "engine/core/Strings.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "packages/messaging/blocks/ButtonBlock.h"

namespace vmag {
namespace {

// 1 << 20 is 1,048,576 bytes.
constexpr size_t kMaxPageBytes = 1 << 20;

bool IsMessage(const std::string& url) {
    return ToLower(url).starts_with("vormagant:");
}

bool IsCloseButton(const std::shared_ptr<IRichInboxPostBlock>& block) {
    const auto* button = dynamic_cast<const ButtonBlock*>(block.get());
    // The scheme matters as much as the word: a web link with "close" in its path would open
    // outside and leave the page up.
    return button && IsMessage(button->GetUrl()) && Contains(button->GetUrl(), WebView::kCloseWord);
}

}  // namespace

REGISTER_TYPE(WebView);

void WebView::Describe(Type<WebView>& type) {
    type.Field("content", &WebView::content).Required();
    type.Field("loadingCircle", &WebView::loadingCircle).Required();
    type.Field("richTextBlockTemplate", &WebView::richTextBlockTemplate).Required();
    type.Field("imageBlockTemplate", &WebView::imageBlockTemplate).Required();
    type.Field("buttonBlockTemplate", &WebView::buttonBlockTemplate).Required();
    type.Field("loadTimeout", &WebView::loadTimeout);
}

void WebView::Load(const std::string& url) {
    loadingCircle->SetActive(true);
    Http::Send({.url = url, .timeoutSeconds = loadTimeout, .maxBytes = kMaxPageBytes})
        .Then(this, [this](const Task<HttpResponse>& request) { OnLoaded(request.Result()); });
}

void WebView::OnLoaded(const HttpResponse& response) {
    loadingCircle->SetActive(false);
    if (!response.Ok()) return OnLoadingError.Raise(response.status, response.error);
    try {
        ShowPage(response.body);
    } catch (const std::exception& error) {
        OnLoadingError.Raise(response.status, error.what());
    }
}

void WebView::ShowPage(const std::string& html) {
    const PostBlocks blocks = SplitIntoBlocks(
        html, [this](const std::string& url) { FollowLink(url); }, false);
    // Checked before anything is rendered, since the player could not leave such a page. The
    // exception reaches OnLoaded, which reports it as a loading error.
    if (std::ranges::none_of(blocks, IsCloseButton)) throw std::runtime_error("The page has no way to close");
    RenderBlocks(blocks, {richTextBlockTemplate, imageBlockTemplate, buttonBlockTemplate}, *content, *this);
}

void WebView::FollowLink(const std::string& url) {
    if (IsMessage(url)) {
        OnMessageReceived.Raise(url);
    } else {
        Application::OpenUrl(url);
    }
}

}  // namespace vmag
