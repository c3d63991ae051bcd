/*
 * Runs the game's online services against a back end, one launch at a time on a shared data
 * folder, so what one run saves is there for the next. Waiting goes through Settle, which lets
 * requests and file work finish before it tests a condition. Analytics events gather in one list
 * from construction on, so Sent also reports those of earlier launches.
 */
#include "support/OnlineTest.h"

#include <chrono>
#include <thread>

#include "backend/server/Database.h"
#include "engine/core/Strings.h"
#include "engine/net/Http.h"
#include "engine/platform/Preferences.h"

namespace vmag {

OnlineTest::OnlineTest() {
    AnalyticsService::Logged.Subscribe(&listener, [this](const AnalyticsEvent& event) { m_events.push_back(event); });
}

OnlineTest::~OnlineTest() {
    Quit();
    // Puts the global settings back to their defaults, as the temporary folder they name goes with
    // this fixture.
    Application::Configure({});
}

void OnlineTest::Quit() {
    // The world goes first, while the services its objects may use still exist.
    World::Reset();
    online.reset();
}

void OnlineTest::Launch(const std::string& backendUrl) {
    Quit();
    Application::Configure(application);
    Preferences::Attach(application.dataFolder);
    online.emplace(backendUrl, application.dataFolder, onlineFolder);
}

void OnlineTest::LaunchServices(const std::string& backendUrl) {
    Launch(backendUrl);
    Build("template: account/services");
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(Settle([this] { return Hub().m_remoteConfigCompleted && !Hub().GetVendorId().empty(); }));
}

void OnlineTest::SignIn(const std::string& email) {
    Await(Hub().SendEmailLinkClient(email, false));
    ASSERT_TRUE(Hub().ProcessEmailLink(Backend::Current().Outbox().at(0).link));
    ASSERT_TRUE(Settle([this] { return Hub().m_codeProcessEmailLink == 1; }));
    Hub().ResetEmailLinkKey();
}

bool OnlineTest::Settle(const std::function<bool()>& condition, float seconds) {
    return RunUntil(
        [&] {
            Http::Drain(Connection::kTimeoutSeconds);
            // Files written off the frame, as the driver waits for them.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            // The limit is real time and starts afresh on each check, so work that never ends
            // delays a frame by about 100 ms and cannot hang it.
            while (PendingWork::Count() > 0 && std::chrono::steady_clock::now() < limit) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            return condition();
        },
        seconds);
}

std::vector<std::string> OnlineTest::Sent(std::string_view eventName) const {
    std::vector<std::string> sent;
    for (const AnalyticsEvent& event : m_events) {
        if (event.name != eventName) continue;
        std::vector<std::string> parameters;
        for (const AnalyticsParameter& parameter : event.parameters) {
            std::visit([&](const auto& value) { parameters.push_back(fmt::format("{}={}", parameter.name, value)); },
                       parameter.value);
        }
        // An event without parameters still adds an entry, an empty string, so the size counts
        // events.
        sent.push_back(Join(parameters, " "));
    }
    return sent;
}

std::vector<std::string> OnlineTest::OnServer(const char* sql) const {
    std::vector<std::string> texts;
    // The database is a temporary that, before C++23, is gone when the loop body starts, so the
    // rows must not depend on it.
    for (const auto& row : server::Database(application.dataFolder + "/backend.db").Run(sql))
        texts.push_back(row.Text(0));
    return texts;
}

}  // namespace vmag
