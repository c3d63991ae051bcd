#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"

namespace vmag {

template <class T>
Value ToValue(const T& value);

// The part of a scene event that content wires up.
class SceneCalls {
public:
    struct Call {
        Ref<Entity> target;
        // One of the two: an operation to call or a member to set.
        const OperationInfo* operation = nullptr;
        const Member* member = nullptr;
        // When content gives none, what the event was raised with is passed on.
        std::vector<Value> arguments;
    };
    std::vector<Call> calls;

protected:
    // Calls whose target is gone are skipped.
    void Run(std::span<const Value> raisedWith) const;
};

// An event that content can wire to described operations, and that code can subscribe to. Content's calls run first.
template <class... Args>
class SceneEventOf : public SceneCalls, public Event<Args...> {
public:
    static constexpr size_t kArgumentCount = sizeof...(Args);

    void Raise(const Args&... args) const {
        if (!calls.empty()) Run(std::vector<Value>{ToValue(args)...});
        Event<Args...>::Raise(args...);
    }
};

using SceneEvent = SceneEventOf<>;

}  // namespace vmag
