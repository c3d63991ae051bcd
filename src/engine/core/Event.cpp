#include "engine/core/Event.h"

#include <algorithm>

namespace vmag {
namespace {

size_t g_subscriptionCount = 0;

}  // namespace

struct EventBase::Subscription {
    EntityId owner;
    Handler handler;

    Subscription(EntityId owner, Handler handler) : owner(owner), handler(std::move(handler)) { ++g_subscriptionCount; }
    ~Subscription() { --g_subscriptionCount; }
};

EventBase::Subscriptions EventBase::LiveSubscriptionsWithout(const Entity* owner) const {
    Subscriptions live = m_subscriptions ? *m_subscriptions : Subscriptions();
    std::erase_if(live, [owner](const auto& entry) { return !entry->owner.Find() || entry->owner.Find() == owner; });
    return live;
}

void EventBase::Add(const Entity* owner, Handler handler) {
    Subscriptions next = LiveSubscriptionsWithout(nullptr);
    next.push_back(std::make_shared<Subscription>(owner->Id(), std::move(handler)));
    m_subscriptions = std::make_shared<Subscriptions>(std::move(next));
}

void EventBase::Unsubscribe(const Entity* owner) {
    if (m_subscriptions) m_subscriptions = std::make_shared<Subscriptions>(LiveSubscriptionsWithout(owner));
}

bool EventBase::HasSubscribers() const {
    return m_subscriptions &&
           std::ranges::any_of(*m_subscriptions, [](const auto& entry) { return entry->owner.Find(); });
}

void EventBase::Notify(const void* arguments) const {
    const auto present = m_subscriptions;
    if (!present) return;
    for (const auto& entry : *present) {
        if (!entry->owner.Find()) continue;
        try {
            entry->handler(arguments);
        } catch (...) {
            detail::LogCurrentException(entry->owner.Find());
        }
    }
}

size_t EventBase::SubscriptionCount() {
    return g_subscriptionCount;
}

}  // namespace vmag
