#pragma once

#include <deque>

#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class Button;
class Label;
class TextInput;

// A pop-up with an OK, a cancel and a close button. The first two are the parents of their texts.
class AccountPopup : public OverlayScreen {
public:
    using Action = std::function<void()>;

    Ref<Label> titleText;
    Ref<Label> infoText;
    Ref<Label> okText;
    Ref<Label> cancelText;
    Ref<Button> closeButton;

    virtual void okAction() = 0;
    virtual void cancelAction() = 0;

    static void Describe(Type<AccountPopup>& type);

protected:
    // Overrides call this.
    void OnWake() override;

    Ref<Button> m_buttonOk;
    Ref<Button> m_buttonCancel;
    bool m_isBackButtonEnabled = true;

private:
    void OnFrame() override;
    void Dismiss();
};

// Tells or asks the player something.
class popupInfoScreen : public AccountPopup {
public:
    // OK leaves the pop-up open unless its action closes it. Without a cancel action there is no cancel button.
    void Show(const std::string& title, const std::string& info, const std::string& ok, const std::string& cancel,
              Action onOk, Action onCancel);
    void ShowWithoutBackButton(const std::string& title, const std::string& info, const std::string& ok,
                               const std::string& cancel, Action onOk, Action onCancel);
    // With only an OK button, which closes it. A notice that comes while another shows follows it.
    void ShowNotice(const std::string& title, const std::string& info, const std::string& ok);

    void okAction() override;
    void cancelAction() override;

    static void Describe(Type<popupInfoScreen>& type) { type.Base<AccountPopup>(); }

private:
    void OnEnable() override { m_isBackButtonEnabled = true; }

    struct Notice {
        std::string title, info, ok;
    };

    Action m_okAction;
    Action m_cancelAction;
    bool m_showsNotice = false;
    std::deque<Notice> m_waitingNotices;
};

// Asks for a like or a dislike, and a comment.
class popupFeedbackVXScreen : public AccountPopup {
public:
    // The numbers are sent.
    enum class LikeState { None = -1, Like = 0, Dislike = 1 };

    // Each choice has a button for either look.
    Ref<Button> likeOff;
    Ref<Button> likeOn;
    Ref<Button> dislikeOff;
    Ref<Button> dislikeOn;
    Ref<TextInput> feedbackText;

    LikeState likeState = LikeState::None;

    void okAction() override;
    void cancelAction() override;
    void activeLike() { Choose(LikeState::Like); }
    void activeDislike() { Choose(LikeState::Dislike); }
    // Withdraws the choice.
    void deactivateButton() { Choose(LikeState::None); }

    static void Describe(Type<popupFeedbackVXScreen>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void Choose(LikeState state);
};

}  // namespace vmag
