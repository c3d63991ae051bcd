#pragma once

#include "engine/scene/Component.h"
#include "packages/messaging/RichInboxPost.h"

namespace vmag {

class Animator;

// The inbox: a list of cards, and a panel that slides in with the chosen post. Each opening fetches anew.
class InboxPopupScreen : public Component {
public:
    Ref<Object> backButton;
    Ref<Object> loadingCircle;
    Ref<Object> scrollContainer;   // holds the cards
    Ref<Object> displayContainer;  // holds the post being read
    Ref<Object> emptyScreen;
    Ref<Object> landscapePlaceholder;
    Ref<Object> messageCard;
    Ref<Animator> m_animator;

    void ShowMessageContent(bool value);
    void ResetView();
    void DisplayLoading();
    void DisplayEmptyMessages();
    void OnResultsArrive(const PostList& posts);
    void OnFetchFailed(const std::string& error);

    static void Describe(Type<InboxPopupScreen>& type);

private:
    void OnEnable() override;
    void AddCard(const std::shared_ptr<RichInboxPost>& post);

    // Tells the latest opening's fetch from those before it.
    int m_timesOpened = 0;
};

}  // namespace vmag
