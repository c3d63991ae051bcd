#pragma once

#include <optional>

#include "app/OnlineServices.h"
#include "backend/client/Backend.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "packages/services/quillfortPlusSystem.h"
#include "support/SceneTest.h"
#include "support/TemporaryFolder.h"

namespace vmag {

// A scene test with the game's own back end running in a temporary data folder.
class OnlineTest : public SceneTest {
public:
    static constexpr const char* kEmail = "ada@example.com";

    OnlineTest();
    ~OnlineTest() override;

    // Ends the run, if any, and begins a new one with the same data folder and an empty world.
    void Launch(const std::string& backendUrl = "");
    // Ends the run, if any, as a player would.
    void Quit();
    // The same, then places the services and waits until they have started.
    void LaunchServices(const std::string& backendUrl = "");
    // Signs in with the mailed link, through the hub.
    void SignIn(const std::string& email = kEmail);

    // Steps frames, letting each one's requests end first. False when the condition does not hold in that many seconds.
    [[nodiscard]] bool Settle(const std::function<bool()>& condition, float seconds = 10);
    void SettleFor(float seconds) {
        std::ignore = Settle([] { return false; }, seconds);
    }
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
        return task.Result();
    }

    quillfortPlusSystem& Hub() const { return *quillfortPlusSystem::Instance(); }
    // The parameters of each analytics event of that name so far, as "a=1 b=text".
    std::vector<std::string> Sent(std::string_view eventName) const;
    // The rows that a query of one text column finds in the server's database.
    std::vector<std::string> OnServer(const char* sql) const;

    TemporaryFolder folder;
    ApplicationSettings application{.version = "2.5.0", .dataFolder = folder.Path()};  // for the next launch
    std::string onlineFolder = Files::ContentPath("online");                           // likewise
    std::optional<OnlineServices> online;

private:
    std::vector<AnalyticsEvent> m_events;
};

}  // namespace vmag
