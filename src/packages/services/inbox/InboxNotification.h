#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Label;

// Shows the number of unread posts on a badge, which is hidden while there are none.
class InboxNotification : public Component {
public:
    Ref<Object> notificationObj;  // with a Label on or under it

    static void Describe(Type<InboxNotification>& type);

private:
    void OnStart() override;
    void OnUnreadCountChanged(int count);

    Ref<Label> m_notificationText;
};

}  // namespace vmag
