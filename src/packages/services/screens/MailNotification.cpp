/*
 * Polls the backend's outbox each frame and shows its last mail on an animated card. m_shown holds
 * the mail on display, so the card moves only when that changes: Present fills it and slides it
 * in, and the trigger "Leave" sends it away.
 */
#include "packages/services/screens/MailNotification.h"

#include "backend/client/Backend.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

// Mail left over from a mistyped address must not lie over the game of a player who has signed in since.
std::optional<PendingMail> MailToShow() {
    const Ref<quillfortPlusSystem> hub = quillfortPlusSystem::Instance();
    if (!hub->IsInit() || hub->isUserValidated()) return std::nullopt;
    const std::vector<PendingMail> outbox = Backend::Current().Outbox();
    return outbox.empty() ? std::nullopt : std::optional(outbox.back());
}

}  // namespace

REGISTER_TYPE(MailNotification);

void MailNotification::Describe(Type<MailNotification>& type) {
    type.Field("card", &MailNotification::card).Required();
    type.Field("recipient", &MailNotification::recipient).Required();
    type.Field("subject", &MailNotification::subject).Required();
    type.Field("code", &MailNotification::code).Required();
    type.Operation("Open", &MailNotification::Open);
}

void MailNotification::OnFrame() {
    const std::optional<PendingMail> mail = MailToShow();
    // Without this the card would be switched off and on each frame, and its entrance would start
    // over.
    if (mail == m_shown) return;
    m_shown = mail;
    if (mail) {
        Present(*mail);
    } else {
        card->SetTrigger("Leave");
    }
}

void MailNotification::Present(const PendingMail& mail) {
    recipient->text = mail.to;
    subject->text = mail.subject;
    code->text = mail.code;
    // A mail without a code hides that label's object, so no code of an earlier mail stays
    // visible.
    code->Owner().SetActive(!mail.code.empty());
    // A mail that replaces another arrives anew.
    card->Owner().SetActive(false);
    card->Owner().SetActive(true);
}

void MailNotification::Open() {
    // While the card slides away m_shown is already empty, and a tap does nothing.
    if (m_shown) m_shown->Open();
}

}  // namespace vmag
