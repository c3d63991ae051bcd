#pragma once

#include "engine/scene/Component.h"

namespace vmag {

struct HttpResponse;

// A full-screen page, drawn from the same blocks as a post and without scripts. The page talks back through its links:
// one of the scheme "vormagant:" posts its address as a message.
class WebView : public Component {
public:
    // The view has no controls of its own, so a page must offer a message with this word.
    static constexpr std::string_view kCloseWord = "close";

    Ref<Object> content;
    Ref<Object> loadingCircle;
    Ref<Object> richTextBlockTemplate;
    Ref<Object> imageBlockTemplate;
    Ref<Object> buttonBlockTemplate;
    float loadTimeout = 10;

    Event<std::string> OnMessageReceived;
    // The HTTP status, or 0 without one, and what went wrong.
    Event<int, std::string> OnLoadingError;

    void Load(const std::string& url);

    static void Describe(Type<WebView>& type);

private:
    void OnLoaded(const HttpResponse& response);
    void ShowPage(const std::string& html);
    void FollowLink(const std::string& url);
};

}  // namespace vmag
