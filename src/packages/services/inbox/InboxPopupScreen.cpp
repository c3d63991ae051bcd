#include "packages/services/inbox/InboxPopupScreen.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "packages/services/inbox/InboxMessageCard.h"
#include "packages/services/inbox/NetworkEffectsManager.h"

namespace vmag {
namespace {

constexpr const char* kResetView = "resetView";
constexpr const char* kSlideInContent = "slideInContent";

void ScrollToTop(const Object& container) {
    if (const Ref<ScrollView> view = container.GetInParents<ScrollView>()) {
        view->StopMovement();
        view->SetVerticalPosition(1);
    }
}

}  // namespace

REGISTER_TYPE(InboxPopupScreen);

void InboxPopupScreen::Describe(Type<InboxPopupScreen>& type) {
    type.Field("backButton", &InboxPopupScreen::backButton).Required();
    type.Field("loadingCircle", &InboxPopupScreen::loadingCircle).Required();
    type.Field("scrollContainer", &InboxPopupScreen::scrollContainer).Required();
    type.Field("displayContainer", &InboxPopupScreen::displayContainer).Required();
    type.Field("emptyScreen", &InboxPopupScreen::emptyScreen).Required();
    type.Field("landscapePlaceholder", &InboxPopupScreen::landscapePlaceholder).Required();
    type.Field("messageCard", &InboxPopupScreen::messageCard).Required();
    type.Field("m_animator", &InboxPopupScreen::m_animator).Required();
    type.Operation("ShowMessageContent", &InboxPopupScreen::ShowMessageContent);
    type.Operation("ResetView", &InboxPopupScreen::ResetView);
    type.Operation("DisplayLoading", &InboxPopupScreen::DisplayLoading);
    type.Operation("DisplayEmptyMessages", &InboxPopupScreen::DisplayEmptyMessages);
    type.Operation("OnFetchFailed", &InboxPopupScreen::OnFetchFailed);
}

void InboxPopupScreen::OnEnable() {
    DisplayLoading();
    const auto isLatest = [self = Ref<InboxPopupScreen>(this), opening = ++m_timesOpened] {
        return self && self->m_timesOpened == opening;
    };
    NetworkEffectsManager::Instance->FetchInboxMessages(
        [this, isLatest](const PostList& posts) {
            if (isLatest()) OnResultsArrive(posts);
        },
        [this, isLatest](const std::string& error) {
            if (isLatest()) OnFetchFailed(error);
        });
}

void InboxPopupScreen::ShowMessageContent(bool value) {
    m_animator->SetBool(kSlideInContent, value);
    backButton->SetActive(true);
}

void InboxPopupScreen::ResetView() {
    for (const Ref<Object>& part : {backButton, loadingCircle, emptyScreen, landscapePlaceholder}) {
        part->SetActive(false);
    }
    scrollContainer->SetActive(true);
    m_animator->SetBool(kSlideInContent, false);
    m_animator->SetTrigger(kResetView);
}

void InboxPopupScreen::DisplayLoading() {
    ResetView();
    loadingCircle->SetActive(true);
    ScrollToTop(*scrollContainer);
    scrollContainer->SetActive(false);
    for (const Ref<Object>& card : scrollContainer->Children()) Destroy(card);
    for (const Ref<Object>& block : displayContainer->Children()) Destroy(block);
}

void InboxPopupScreen::DisplayEmptyMessages() {
    ResetView();
    emptyScreen->SetActive(true);
}

void InboxPopupScreen::OnResultsArrive(const PostList& posts) {
    if (posts.empty()) return DisplayEmptyMessages();
    for (const auto& post : posts) AddCard(post);
    ResetView();
    landscapePlaceholder->SetActive(Screen::Size().x > Screen::Size().y);
}

void InboxPopupScreen::OnFetchFailed(const std::string& error) {
    Log::Warning("[ZRK+] InboxPopupScreen.OnFetchFailed() Inbox messages failed: {}", error);
    DisplayEmptyMessages();
}

void InboxPopupScreen::AddCard(const std::shared_ptr<RichInboxPost>& post) {
    const Ref<InboxMessageCard> card = Spawn(*messageCard, scrollContainer).Get<InboxMessageCard>();
    card->SetPost(post, NetworkEffectsManager::GetLanguageCode());
    card->Owner().GetInChildren<Button>()->onClick.Subscribe(this, [this, card, post] {
        // First, because the record says whether the post was still unread.
        NetworkEffectsManager::EmitAnalytics(InboxInteractionType::message_read, *post, card->GetUrlButton());
        ScrollToTop(*displayContainer);
        card->Display(*displayContainer);
        ShowMessageContent(true);
    });
}

}  // namespace vmag
