/*
 * Runs the account overlay's pop-ups. AccountPopup wires the buttons and sends cancel, close and
 * the back key through Dismiss, which does nothing while a request is under way; OK goes straight
 * to the derived class. The info pop-up runs actions handed to it and queues notices that arrive
 * while one is showing. The feedback pop-up keeps one choice and sends it through the hub.
 */
#include "packages/services/screens/Popups.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"

namespace vmag {

REGISTER_TYPE(popupInfoScreen);
REGISTER_TYPE(popupFeedbackVXScreen);

void AccountPopup::Describe(Type<AccountPopup>& type) {
    type.Field("titleText", &AccountPopup::titleText).Required();
    type.Field("infoText", &AccountPopup::infoText).Required();
    type.Field("okText", &AccountPopup::okText).Required();
    type.Field("cancelText", &AccountPopup::cancelText).Required();
    type.Field("closeButton", &AccountPopup::closeButton).Required();
    type.State("m_buttonOk", &AccountPopup::m_buttonOk);
    type.State("m_buttonCancel", &AccountPopup::m_buttonCancel);
}

void AccountPopup::OnWake() {
    // The buttons are not fields of their own: each is found on the parent of its label, so moving
    // a label in the scene breaks this lookup.
    m_buttonOk = okText->Owner().Parent()->Get<Button>();
    m_buttonCancel = cancelText->Owner().Parent()->Get<Button>();
    m_buttonOk->onClick.Subscribe(this, &AccountPopup::okAction);
    m_buttonCancel->onClick.Subscribe(this, &AccountPopup::Dismiss);
    closeButton->onClick.Subscribe(this, &AccountPopup::Dismiss);
}

void AccountPopup::OnFrame() {
    if (Input::BackPressed() && m_isBackButtonEnabled) Dismiss();
}

// A request that is under way cannot be taken back.
void AccountPopup::Dismiss() {
    if (!IsBusy()) cancelAction();
}

void popupInfoScreen::Show(const std::string& title, const std::string& info, const std::string& ok,
                           const std::string& cancel, Action onOk, Action onCancel) {
    // Activated first, because OnWake sets m_buttonCancel, which is used below.
    Owner().SetActive(true);
    titleText->text = title;
    infoText->text = info;
    okText->text = ok;
    cancelText->text = cancel;
    m_okAction = std::move(onOk);
    m_cancelAction = std::move(onCancel);
    m_buttonCancel->Owner().SetActive(m_cancelAction != nullptr);
    // ShowNotice sets this to true again after its call, so only notices take the next one from
    // the queue.
    m_showsNotice = false;
}

void popupInfoScreen::ShowWithoutBackButton(const std::string& title, const std::string& info, const std::string& ok,
                                            const std::string& cancel, Action onOk, Action onCancel) {
    Show(title, info, ok, cancel, std::move(onOk), std::move(onCancel));
    // Has to follow Show: activation runs OnEnable, which switches the back key on again.
    m_isBackButtonEnabled = false;
}

void popupInfoScreen::ShowNotice(const std::string& title, const std::string& info, const std::string& ok) {
    // With A on display, B and C wait as [B, C]. Closing A shows B, and closing B shows C.
    if (m_showsNotice && Owner().IsActive()) return m_waitingNotices.push_back({title, info, ok});
    // OK closes the notice by way of cancelAction, so it moves the queue on just as the close
    // button and the back key do.
    Show(
        title, info, ok, "", [this] { cancelAction(); }, nullptr);
    m_showsNotice = true;
}

// Both run a copy, since an action may show the pop-up anew.
void popupInfoScreen::okAction() {
    if (const Action action = m_okAction) action();
}

void popupInfoScreen::cancelAction() {
    if (const Action action = m_cancelAction) action();
    // Comes before the next notice is shown. Were the pop-up still active, ShowNotice would put
    // that notice back in the queue.
    Hide();
    if (m_showsNotice && !m_waitingNotices.empty()) {
        // Moved out before pop_front, which destroys the element.
        const Notice next = std::move(m_waitingNotices.front());
        m_waitingNotices.pop_front();
        ShowNotice(next.title, next.info, next.ok);
    }
}

void popupFeedbackVXScreen::Describe(Type<popupFeedbackVXScreen>& type) {
    type.Base<AccountPopup>();
    type.Field("likeOff", &popupFeedbackVXScreen::likeOff).Required();
    type.Field("likeOn", &popupFeedbackVXScreen::likeOn).Required();
    type.Field("dislikeOff", &popupFeedbackVXScreen::dislikeOff).Required();
    type.Field("dislikeOn", &popupFeedbackVXScreen::dislikeOn).Required();
    type.Field("feedbackText", &popupFeedbackVXScreen::feedbackText).Required();
    type.State("likeState", &popupFeedbackVXScreen::likeState);
}

void popupFeedbackVXScreen::OnWake() {
    // Sets m_buttonOk, which Choose needs when OnEnable calls it.
    AccountPopup::OnWake();
    likeOff->onClick.Subscribe(this, &popupFeedbackVXScreen::activeLike);
    dislikeOff->onClick.Subscribe(this, &popupFeedbackVXScreen::activeDislike);
    likeOn->onClick.Subscribe(this, &popupFeedbackVXScreen::deactivateButton);
    dislikeOn->onClick.Subscribe(this, &popupFeedbackVXScreen::deactivateButton);
}

// Each opening starts with no choice and an empty comment, so nothing carries over from the last
// time.
void popupFeedbackVXScreen::OnEnable() {
    Choose(LikeState::None);
    feedbackText->SetText("");
    Emit(popup_feedback_vx_shown{});
}

// The single place that changes likeState, which keeps the buttons in step with it. For Like,
// likeOn and dislikeOff are visible and OK can be pressed; for None both "off" looks show and OK
// is locked, so the button cannot send -1.
void popupFeedbackVXScreen::Choose(LikeState state) {
    likeState = state;
    likeOn->Owner().SetActive(state == LikeState::Like);
    likeOff->Owner().SetActive(state != LikeState::Like);
    dislikeOn->Owner().SetActive(state == LikeState::Dislike);
    dislikeOff->Owner().SetActive(state != LikeState::Dislike);
    m_buttonOk->interactable = state != LikeState::None;
}

// Not a routine: on success the hub closes the pop-up, which would stop one before it hid the busy indicator.
void popupFeedbackVXScreen::okAction() {
    // While the indicator is active, Dismiss ignores cancel, close and the back key.
    Router().ShowSpinningWheel(true);
    Hub().SendFeedback(feedbackText->Text(), static_cast<int>(likeState)).Then(this, [](const Task<>&) {
        Router().ShowSpinningWheel(false);
    });
}

void popupFeedbackVXScreen::cancelAction() {
    Emit(popup_feedback_vx_closed{.closing_reason = "popup_closed"});
    Hide();
}

}  // namespace vmag
