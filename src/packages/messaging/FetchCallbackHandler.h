#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "packages/messaging/RichInboxPost.h"

namespace vmag {

// One requester's wait for a fetch: it gets the results or its timeout, never both.
class FetchCallbackHandler {
public:
    using ResultsCallback = std::function<void(const PostList&)>;

    // The wait begins now and counts real time on the host. A negative duration never runs out.
    FetchCallbackHandler(ResultsCallback onResults, float timeoutDuration, std::function<void()> onTimeout,
                         Ref<Component> host);

    void OnResults(const PostList& results) const;

private:
    ResultsCallback m_onResults;
    // Shared with the timer, which runs on when the fetch is cut short.
    std::shared_ptr<bool> m_timedOutAlready = std::make_shared<bool>(false);
    RoutineHandle m_timer;
};

}  // namespace vmag
