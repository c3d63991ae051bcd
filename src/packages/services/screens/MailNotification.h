#pragma once

#include "backend/client/BackendSettings.h"
#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Label;

// Shows the newest mail of the game's own server, as a phone's notification would, until it is used or has expired.
class MailNotification : public Component {
public:
    Ref<Animator> card;  // slides in when activated, and away at the trigger "Leave"
    Ref<Label> recipient;
    Ref<Label> subject;
    Ref<Label> code;

    // What a tap does.
    void Open();

    static void Describe(Type<MailNotification>& type);

private:
    void OnFrame() override;
    void Present(const PendingMail& mail);

    std::optional<PendingMail> m_shown;
};

}  // namespace vmag
