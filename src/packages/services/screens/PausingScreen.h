#pragma once

#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class Button;

// What the gate and the profile share: they open over the running game, and lead to the inbox and the maker's pages.
class PausingScreen : public OverlayScreen {
public:
    Ref<Button> backButton;
    Ref<Button> privacyButton;
    Ref<Button> agreementButton;
    Ref<Button> inboxButton;
    Ref<Object> popupInbox;

    virtual void backButtonAction() = 0;
    virtual void privacyButtonAction();
    virtual void agreementButtonAction();
    void inboxButtonAction();

    static void Describe(Type<PausingScreen>& type);

protected:
    // Overrides call these two.
    void OnStart() override;
    void OnEnable() override;

    void ReturnToGame();

private:
    void OnDisable() override { popupInbox->SetActive(false); }
};

}  // namespace vmag
