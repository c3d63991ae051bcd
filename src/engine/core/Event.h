#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace vmag {

// What all events share: subscriptions that end with their owner.
class EventBase {
public:
    EventBase() = default;
    // Subscriptions stay with the event they were made on.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }

    // Ends all of the owner's subscriptions to this event, from the next raise on.
    void Unsubscribe(const Entity* owner);
    void Clear() { m_subscriptions.reset(); }
    bool HasSubscribers() const;

    // How many subscriptions all events hold together.
    static size_t SubscriptionCount();

protected:
    using Handler = std::function<void(const void* arguments)>;

    void Add(const Entity* owner, Handler handler);
    void Notify(const void* arguments) const;

private:
    struct Subscription;
    using Subscriptions = std::vector<std::shared_ptr<const Subscription>>;

    Subscriptions LiveSubscriptionsWithout(const Entity* owner) const;

    // Replaced rather than changed, so that a raise in progress keeps the list it began with.
    std::shared_ptr<const Subscriptions> m_subscriptions;
};

// Runs the handlers present at the moment of raising, in order of subscription. One that throws does not stop the rest.
template <class... Args>
class Event : public EventBase {
public:
    // `handler` is a member function of the owner or any callable; it may leave out the arguments.
    // A listener that is no component can derive from Entity, or hold one, to own its subscriptions.
    template <class Owner, class Callable>
    void Subscribe(Owner* owner, Callable handler) {
        Add(owner, [owner, handler](const void* arguments) mutable {
            const auto call = [&](const Args&... args) {
                if constexpr (!std::is_member_function_pointer_v<Callable>) {
                    Call(handler, args...);
                } else if constexpr (std::is_invocable_v<Callable, Owner*, const Args&...>) {
                    (owner->*handler)(args...);
                } else {
                    (owner->*handler)();
                }
            };
            std::apply(call, *static_cast<const Arguments*>(arguments));
        });
    }

    void Raise(const Args&... args) const {
        const Arguments arguments(args...);
        Notify(&arguments);
    }

private:
    using Arguments = std::tuple<const Args&...>;

    template <class Callable>
    static void Call(Callable& handler, const Args&... args) {
        if constexpr (std::is_invocable_v<Callable&, const Args&...>) {
            handler(args...);
        } else {
            handler();
        }
    }
};

}  // namespace vmag
