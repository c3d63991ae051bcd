#include "packages/services/inbox/InboxNotification.h"

#include "engine/ui/Label.h"
#include "packages/services/inbox/NetworkEffectsManager.h"

namespace vmag {

REGISTER_TYPE(InboxNotification);

void InboxNotification::Describe(Type<InboxNotification>& type) {
    type.Field("notificationObj", &InboxNotification::notificationObj).Required();
}

void InboxNotification::OnStart() {
    notificationObj->SetActive(false);
    m_notificationText = notificationObj->GetInChildren<Label>(Search::WithInactive);
    // A scene opened by itself has no inbox.
    const Ref<NetworkEffectsManager> manager = NetworkEffectsManager::Instance;
    if (!m_notificationText || !manager) return;

    OnUnreadCountChanged(manager->UnreadCount());
    manager->OnUnreadCountChanged.Subscribe(this, &InboxNotification::OnUnreadCountChanged);
}

void InboxNotification::OnUnreadCountChanged(int count) {
    m_notificationText->text = std::to_string(count);
    notificationObj->SetActive(count > 0);
}

}  // namespace vmag
