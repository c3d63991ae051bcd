#pragma once

#include "support/SceneTest.h"

namespace vmag {

// A loopback web server that answers what the test has published, and counts what it is asked.
class PostServer {
public:
    PostServer();
    ~PostServer();

    // Anything else is answered with 404. A query does not change the answer.
    void Publish(const std::string& path, const std::string& body);
    // While held, requests are taken but not answered.
    void Hold(bool held);
    std::string Url(const std::string& path = "") const;
    // Each as "/path?query", in order of arrival.
    std::vector<std::string> Requests() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A complete, live post. `fields` are JSON members that replace or add to its own, such as `"sortOrder": 2`.
std::string PostJson(const std::string& id, const std::string& fields = "");

// Steps frames at the pace of the wall clock, which requests follow. False when the time runs out first.
[[nodiscard]] bool RunPaced(SceneTest& test, const std::function<bool()>& condition, float seconds = 20);

}  // namespace vmag
